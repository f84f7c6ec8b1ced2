// A mouse click that the X server takes in one piece. Kept apart from XWindows because it needs the
// XTest extension, which only the tests that click link.
#pragma once

namespace xwin {

// Moves the pointer to (x, y) on the screen and presses and releases `button` (1 left, 2 middle,
// 3 right) in one batch of requests, so that the server stamps press and release with the same time
// however loaded the machine is. Toolkits tell a click from a press held over a menu by that time: a
// popup menu opened by the press closes again at a release that comes half a second or more later
// off its entries, as when the clicking process or the server was held up between the two.
// False when the display or its XTest extension is not there.
bool quick_click(int x, int y, unsigned button);

}  // namespace xwin
