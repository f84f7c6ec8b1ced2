// Keys in a run, apart from the engine so that tables of cases can test them: which key a press
// finds, what kind of key it is, and how an action changes the copy of a key that is drawn.
#pragma once

#include <cstdint>

#include "document/AppData.h"
#include "sharedblock/SharedBlock.h"

namespace zov {

// How a key answers a press: a push button is pressed while held, a switch toggles, a plain key
// only runs its press commands.
enum class KeyBehaviour { PushButton, Switch, Plain };

constexpr KeyBehaviour key_behaviour(std::uint32_t mode) {
    if (mode & KeyModeBits::kButtonClick) return KeyBehaviour::PushButton;
    if (mode & KeyModeBits::kButtonSwitch) return KeyBehaviour::Switch;
    return KeyBehaviour::Plain;
}

// The first key (lowest index) whose rectangle holds the point strictly inside; 0 when none does.
int key_at(const AppData& document, std::int32_t x, std::int32_t y);

// The key an action drives: the last key whose code equals the action's in the low 28 bits, so a
// key keeps its action look while it is pressed or switched on (run-state bits 28..31 set); 0 when
// none matches.
int action_key(const AppData& document, std::uint32_t action_code);

// The toolkit's lightness change of a colour word 0x00BBGGRR: 0 black, 100 unchanged, 200 white;
// values outside are held to 0..200.
std::uint32_t change_lightness(std::uint32_t colour, std::int64_t lightness);

// One action code with its condition's variable value v and value c, applied to the copy of a key.
// stored is the key as stored (the height-percent code keeps its bottom edge); the field-colour code
// acts only as the second action. Unknown codes do nothing.
void apply_action_code(KeyRecord& copy, const KeyRecord& stored, std::uint32_t code, std::int32_t v, std::int32_t c,
                       bool second_action);

// A key as an action shows it: the copy, and whether and how it is rotated.
struct ActionLook {
    KeyRecord key{};
    bool rotate = false;
    int angle = 0;
    int dx = 0;
    int dy = 0;
};

// Action 1 with condition 1, then action 2 with condition 2, on a copy of the stored key; the rotation
// angle from variable 3. Each variable is read once. An effect whose variable lies outside the block
// is left out (the rotation too), so no index reaches outside the variables.
ActionLook action_look(const KeyRecord& stored, const ActionRecord& action, const SharedBlock& block);

}  // namespace zov
