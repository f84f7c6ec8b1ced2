// Code words and editor-state codes that the document, the run engine and the editor share.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace zov {

// ---- key code word of a KeyRecord ----
namespace KeyCode {
inline constexpr std::uint32_t kIdentityMask = 0x0FFFFFFF;  // actions and the key lookup match these bits
inline constexpr std::uint32_t kCommandMask = 0x0003FFFF;   // commands match the low 18 bits
inline constexpr std::uint32_t kRunStateMask = 0xF0000000;  // cleared at every run start
inline constexpr std::uint32_t kPressed = 0x10000000;
}  // namespace KeyCode

// ---- command code word of a CommandRecord ----
namespace CommandKind {
inline constexpr std::uint32_t SYSTEM = 0x01000000;
inline constexpr std::uint32_t INTERNAL = 0x02000000;   // built-in function
inline constexpr std::uint32_t EXTERNAL = 0x04000000;   // external program
inline constexpr std::uint32_t CONDITION = 0x08000000;
inline constexpr std::uint32_t kMask = 0x0F000000;
}  // namespace CommandKind

namespace CommandTrigger {
inline constexpr std::uint32_t UNUSED = 0;              // no trigger bit: the command never runs
inline constexpr std::uint32_t ON_PRESS = 0x00100000;    // key down
inline constexpr std::uint32_t ON_RELEASE = 0x00200000;  // key up
inline constexpr std::uint32_t ON_ACTIVE = 0x00400000;   // key held
inline constexpr std::uint32_t ON_START = 0x10000000;
inline constexpr std::uint32_t ON_END = 0x20000000;
inline constexpr std::uint32_t IN_LOOP = 0x40000000;
inline constexpr std::uint32_t kKeyMask = 0x00700000;
inline constexpr std::uint32_t kApplicationMask = 0x70000000;
inline constexpr std::uint32_t kMask = 0x70700000;
}  // namespace CommandTrigger

// Number of a system command (low byte of its code word); row n of SystemCommandNames.
enum class SystemCommand : std::uint32_t {
    ChainToProgramm = 0,
    CallSubmenue = 1,
    ExitSubmenue = 2,
    ChainToSubmenue = 3,
    ExitProgramm = 4,
    StartProgramm = 5,
    ExitAllProgramms = 6,
    SystemShutdown = 7,
    SystemRestart = 8,
};

// Kind of a condition command (low 4 bits); row n of ConditionNames. Kinds 10..15 are never true.
enum class ConditionKind : std::uint32_t {
    BitSet = 0,
    BitReset = 1,
    EqualValue = 2,
    NotEqualValue = 3,
    LessValue = 4,
    GreaterValue = 5,
    EqualReference = 6,
    NotEqualReference = 7,
    LessReference = 8,
    GreaterReference = 9,
};

// ---- action codes of an ActionRecord (action 1 and action 2) ----
namespace ActionCode {
inline constexpr std::uint32_t kNone = 0;
inline constexpr std::uint32_t kOnBit = 1;
inline constexpr std::uint32_t kLessValue = 2;
inline constexpr std::uint32_t kEqualValue = 4;
inline constexpr std::uint32_t kGreaterValue = 8;
inline constexpr std::uint32_t kTextBright = 16;
inline constexpr std::uint32_t kXPosition = 32;
inline constexpr std::uint32_t kXWidth = 64;
inline constexpr std::uint32_t kYPosition = 128;
inline constexpr std::uint32_t kYHeight = 256;
inline constexpr std::uint32_t kFieldBright = 512;
inline constexpr std::uint32_t kUpdate = 2048;
inline constexpr std::uint32_t kWidthPercent = 4096;
inline constexpr std::uint32_t kHeightPercent = 8192;
inline constexpr std::uint32_t kFieldColour = 16384;
}  // namespace ActionCode

inline constexpr std::uint32_t kActionRotate = 1024;  // rotation field of an ActionRecord

// ---- editor state kept in a document ----

// Change code of the edit in progress, and its redo twin.
enum class PendingChange : std::int32_t {
    None = 0,
    Modify = 1,
    Delete = 2,
    Insert = 3,
    New = 4,
    MoveDown = 5,
    MoveUp = 6,
    ObjectValueRecord = 7,  // object and its set-up record edited together
    WindowReappend = 8,     // arises only inside the undo store
};
using RedoChange = PendingChange;

// Notebook page of the editor; also the element kind of an undo step (5 = compound group step).
enum class EditorPage : std::int32_t {
    Main = 0,
    Test = 1,
    Win = 2,
    Key = 3,
    Obj = 4,
    Grp = 5,
    Com = 6,
    Act = 7,
    Sys = 8,
};

inline constexpr std::array<std::string_view, 9> kEditorPageLabels = {"main", "test", "win", "key", "obj",
                                                                     "grp",  "com",  "act", "sys"};

// Command-line flag word of document A.
namespace StartFlags {
inline constexpr std::int32_t kFullScreen = 0x01;  // -f
inline constexpr std::int32_t kScale = 0x02;       // -s
inline constexpr std::int32_t kMaster = 0x04;      // -m
inline constexpr std::int32_t kGencode = 0x08;     // -g
inline constexpr std::int32_t kCode = 0x10;        // -c
inline constexpr std::int32_t kTest = 0x20;        // -t
}  // namespace StartFlags

// Axis of an open position or size dialog; the same bits as the snap mask.
enum class EditAxis : std::int32_t { None = 0, X = 1, Y = 2, Width = 4, Height = 8 };

namespace SnapMask {
inline constexpr std::int32_t kX = 0x1;
inline constexpr std::int32_t kY = 0x2;
inline constexpr std::int32_t kWidth = 0x4;
inline constexpr std::int32_t kHeight = 0x8;
}  // namespace SnapMask

// Field of the current window, key or object that a property dialog previews.
enum class EditContext : std::int32_t {
    None = 0,
    WindowX = 1,
    WindowY = 2,
    WindowWidth = 3,
    WindowHeight = 4,
    WindowFieldColour = 5,
    WindowTextColour = 6,
    WindowLayer = 7,
    WindowMode = 8,
    WindowTextZoom = 9,
    WindowTextAndMode = 10,
    KeyX = 11,
    KeyY = 12,
    KeyWidth = 13,
    KeyHeight = 14,
    KeyFieldColour = 15,
    KeyTextColour = 16,
    KeyAlternateFieldColour = 17,
    KeyAlternateTextColour = 18,
    KeyLayer = 19,
    KeyMode = 20,
    KeyAlternateMode = 21,
    KeyTextZoom = 22,
    KeyTextAndMode = 23,
    KeyAlternateTextAndMode = 24,
    ObjectX = 25,
    ObjectY = 26,
    ObjectWidth = 27,
    ObjectHeight = 28,
    ObjectFieldColour = 29,
    ObjectTextColour = 30,
    ObjectLayer = 31,
    ObjectMode = 32,
    ObjectTextZoom = 33,
    ObjectPictureAndMode = 34,
    ObjectValues = 35,  // the object value dialog writes the record itself; redraw only
};

}  // namespace zov
