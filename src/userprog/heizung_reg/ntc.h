// The NTC sensors of the heating plant: the sensor table both heating programs share and the
// controller's ADC-to-temperature conversion.
#pragma once

#include <array>

namespace heizung {

struct NtcEntry {
    float temperature;  // degrees Celsius
    float resistance;   // kilo-ohms, falling with the temperature
};

// Entries 0 and 1 are both -30 degrees; entries 1..132 step by one degree up to 101; entry 133
// repeats entry 132. Searches run over 0..131; 132 is the simulator's fallback above the table.
inline constexpr int kNtcEntries = 134;
inline constexpr int kNtcSearchEnd = 131;   // last entry a search looks at
inline constexpr int kNtcFallback = 132;
extern const std::array<NtcEntry, kNtcEntries> ntc_sensor_tab;

// What the conversion gives when the sensor reads beyond the table.
inline constexpr int kSensorShorted = 1010;  // resistance below the table (ADC near 0)
inline constexpr int kSensorOpen = -300;     // resistance above the table (ADC near 1023)

// A 10-bit ADC value of a sensor in a 1.508 kOhm divider at 4.95 V, as tenths of a degree.
// Values outside 0..1023 are read as the nearest end of the ADC's range.
int ntc_adc_temperature(int adc);

}  // namespace heizung
