#pragma once

namespace ui {

// Gives the program's own windows and controls the roles a screen reader announces: the main
// window a window (the toolkit takes a plain widget for a client area), the notice an alert,
// the pictures and the field of view images, the hundredths control a spin button, and the
// two framed panels of the work page groups (a plain frame would be announced as a window
// frame). Safe to call more than once.
void installAccessibleRoles();

}  // namespace ui
