/*
 * Turns a raw sensor reading into tenths of a degree by working out the sensor's resistance from
 * the voltage divider and looking it up in a table of falling resistances. Between two rows the
 * temperature is interpolated linearly; beyond either end a fixed value stands for a shorted or an
 * open sensor. The plant simulator searches the same table in the opposite direction, so a changed
 * row moves both programs together.
 */
#include "userprog/heizung_reg/ntc.h"

#include <algorithm>

namespace heizung {

// Rows between the measured points follow the sensor's NTC curve (ln R smooth in 1/T).
const std::array<NtcEntry, kNtcEntries> ntc_sensor_tab = {{
    {-30.0f, 77.18f},
    {-30.0f, 77.18f}, {-29.0f, 72.74f}, {-28.0f, 68.57f}, {-27.0f, 64.67f}, {-26.0f, 61.02f}, {-25.0f, 57.61f},
    {-24.0f, 54.4f}, {-23.0f, 51.4f}, {-22.0f, 48.59f}, {-21.0f, 45.95f}, {-20.0f, 43.47f}, {-19.0f, 41.14f},
    {-18.0f, 38.95f}, {-17.0f, 36.89f}, {-16.0f, 34.96f}, {-15.0f, 33.13f}, {-14.0f, 31.42f}, {-13.0f, 29.8f},
    {-12.0f, 28.28f}, {-11.0f, 26.84f}, {-10.0f, 25.49f}, {-9.0f, 24.21f}, {-8.0f, 23.01f}, {-7.0f, 21.87f},
    {-6.0f, 20.79f}, {-5.0f, 19.77f}, {-4.0f, 18.81f}, {-3.0f, 17.9f}, {-2.0f, 17.04f}, {-1.0f, 16.23f},
    {0.0f, 15.46f}, {1.0f, 14.73f}, {2.0f, 14.04f}, {3.0f, 13.38f}, {4.0f, 12.76f}, {5.0f, 12.17f},
    {6.0f, 11.61f}, {7.0f, 11.08f}, {8.0f, 10.58f}, {9.0f, 10.1f}, {10.0f, 9.647f}, {11.0f, 9.216f},
    {12.0f, 8.807f}, {13.0f, 8.418f}, {14.0f, 8.049f}, {15.0f, 7.698f}, {16.0f, 7.365f}, {17.0f, 7.048f},
    {18.0f, 6.746f}, {19.0f, 6.459f}, {20.0f, 6.186f}, {21.0f, 5.926f}, {22.0f, 5.679f}, {23.0f, 5.442f},
    {24.0f, 5.216f}, {25.0f, 5.0f}, {26.0f, 4.793f}, {27.0f, 4.596f}, {28.0f, 4.408f}, {29.0f, 4.229f},
    {30.0f, 4.058f}, {31.0f, 3.895f}, {32.0f, 3.739f}, {33.0f, 3.59f}, {34.0f, 3.448f}, {35.0f, 3.312f},
    {36.0f, 3.182f}, {37.0f, 3.057f}, {38.0f, 2.938f}, {39.0f, 2.825f}, {40.0f, 2.715f}, {41.0f, 2.611f},
    {42.0f, 2.511f}, {43.0f, 2.415f}, {44.0f, 2.323f}, {45.0f, 2.235f}, {46.0f, 2.151f}, {47.0f, 2.07f},
    {48.0f, 1.992f}, {49.0f, 1.918f}, {50.0f, 1.846f}, {51.0f, 1.777f}, {52.0f, 1.711f}, {53.0f, 1.648f},
    {54.0f, 1.588f}, {55.0f, 1.529f}, {56.0f, 1.473f}, {57.0f, 1.42f}, {58.0f, 1.368f}, {59.0f, 1.319f},
    {60.0f, 1.271f}, {61.0f, 1.226f}, {62.0f, 1.182f}, {63.0f, 1.14f}, {64.0f, 1.1f}, {65.0f, 1.061f},
    {66.0f, 1.024f}, {67.0f, 0.9879f}, {68.0f, 0.9535f}, {69.0f, 0.9204f}, {70.0f, 0.8886f}, {71.0f, 0.8581f},
    {72.0f, 0.8288f}, {73.0f, 0.8005f}, {74.0f, 0.7734f}, {75.0f, 0.7473f}, {76.0f, 0.7222f}, {77.0f, 0.6981f},
    {78.0f, 0.6748f}, {79.0f, 0.6525f}, {80.0f, 0.631f}, {81.0f, 0.6103f}, {82.0f, 0.5904f}, {83.0f, 0.5712f},
    {84.0f, 0.5527f}, {85.0f, 0.5349f}, {86.0f, 0.5178f}, {87.0f, 0.5013f}, {88.0f, 0.4854f}, {89.0f, 0.4701f},
    {90.0f, 0.4553f}, {91.0f, 0.4411f}, {92.0f, 0.4274f}, {93.0f, 0.4142f}, {94.0f, 0.4015f}, {95.0f, 0.3892f},
    {96.0f, 0.3773f}, {97.0f, 0.3659f}, {98.0f, 0.3549f}, {99.0f, 0.3443f}, {100.0f, 0.334f}, {101.0f, 0.324f},
    {101.0f, 0.324f},
}};

// Example: 512 gives 2.475 V and 1.508 kilo-ohms. The first smaller resistance is 1.473 at 56
// degrees, so the result lies between 55 and 56: 55 + 0.021 / 0.056 = 55.375, returned as 553.
int ntc_adc_temperature(int adc) {
    // The divider's arithmetic only holds for what a 10-bit converter can deliver; 1024 would
    // divide by zero.
    adc = std::clamp(adc, 0, 1023);
    const float u = static_cast<float>(adc) * 0.004833984375f;  // volts, 4.95 / 1024 per step
    const float r = u * 1.508f / (4.95f - u);                     // kilo-ohms
    int i = 0;
    while (i <= kNtcSearchEnd && !(ntc_sensor_tab[i].resistance < r)) ++i;
    // No searched row is below r, which happens for ADC values up to 185.
    if (i > kNtcSearchEnd) return kSensorShorted;
    // Even the first row is below r, from ADC 1005 upwards. This must be caught before i - 1 is
    // used as an index.
    if (i == 0) return kSensorOpen;
    const NtcEntry& lo = ntc_sensor_tab[i - 1];
    const NtcEntry& hi = ntc_sensor_tab[i];
    // Both differences are negative because resistance falls, so the fraction is positive. The
    // divisor cannot be zero: the equal rows 0 and 1 never form the pair, since a search that
    // passes row 0 passes row 1 too.
    const float t = lo.temperature + (hi.temperature - lo.temperature) * (r - lo.resistance) / (hi.resistance - lo.resistance);
    return static_cast<int>(t * 10.0f);
}

}  // namespace heizung
