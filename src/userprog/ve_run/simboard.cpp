// A simulated input/output board with the board library's call table, loaded by usbio in place of
// the vendor's library for tests and demonstrations.
//
// The board is wired back on itself: digital outputs 1..5 drive digital inputs 1..5, analog
// outputs 1 and 2 drive analog inputs 1 and 2, and counters 1 and 2 count the rising edges of
// digital inputs 1 and 2. It answers to address 0, or to the address in ZOV_SIMBOARD_ADDRESS
// (another address than the one asked for makes a board that is not found).
#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

struct Board {
    bool open = false;
    int digitalOut = 0;  // 8 outputs
    int analogOut1 = 0;  // 0..255
    int analogOut2 = 0;
    int counter1 = 0;
    int counter2 = 0;
};

Board board;

constexpr int kDigitalInputs = 0x1F;

int address() {
    const char* env = std::getenv("ZOV_SIMBOARD_ADDRESS");
    if (env == nullptr || *env == '\0') return 0;
    try {
        return std::stoi(env);
    } catch (...) {
        return -1;
    }
}

void drive_digital(int bits) {
    const int before = board.digitalOut & kDigitalInputs;
    board.digitalOut = bits & 0xFF;
    const int rising = ~before & board.digitalOut & kDigitalInputs;
    if (rising & 0x01) ++board.counter1;
    if (rising & 0x02) ++board.counter2;
}

}  // namespace

extern "C" {

int Version() { return 1; }

int OpenDevice(int card_address) {
    if (card_address < 0 || card_address > 3 || card_address != address()) return -1;
    board = Board{};
    board.open = true;
    return card_address;
}

void CloseDevice() { board.open = false; }

void ReadAllAnalog(int* analog1, int* analog2) {
    if (analog1 != nullptr) *analog1 = board.open ? board.analogOut1 : 0;
    if (analog2 != nullptr) *analog2 = board.open ? board.analogOut2 : 0;
}

int ReadAllDigital() { return board.open ? board.digitalOut & kDigitalInputs : 0; }

int ReadCounter(int counter) {
    if (!board.open) return 0;
    if (counter == 1) return board.counter1;
    if (counter == 2) return board.counter2;
    return 0;
}

void ResetCounter(int counter) {
    if (!board.open) return;
    if (counter == 1) board.counter1 = 0;
    if (counter == 2) board.counter2 = 0;
}

void WriteAllDigital(int bits) {
    if (board.open) drive_digital(bits);
}

void OutputAllAnalog(int value1, int value2) {
    if (!board.open) return;
    board.analogOut1 = std::clamp(value1, 0, 255);
    board.analogOut2 = std::clamp(value2, 0, 255);
}

void SetDigitalChannel(int channel) {
    if (board.open && channel >= 1 && channel <= 8) drive_digital(board.digitalOut | (1 << (channel - 1)));
}

void ClearDigitalChannel(int channel) {
    if (board.open && channel >= 1 && channel <= 8) drive_digital(board.digitalOut & ~(1 << (channel - 1)));
}

}  // extern "C"
