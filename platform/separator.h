#pragma once

namespace platform {

// The decimal separator of the running program: the first character of the user locale's
// decimal symbol. The window sets it at start-up and whenever the regional settings change;
// the logic receives it as a parameter and never reads it from here on its own.
char decimalSeparator();
void setDecimalSeparator(char separator);

}  // namespace platform
