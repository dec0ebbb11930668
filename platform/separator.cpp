/*
 * Keeps one character for the whole process, a comma until the setter replaces it.
 */
#include "platform/separator.h"

namespace platform {

namespace {
char currentSeparator = ',';
}

char decimalSeparator() {
    return currentSeparator;
}
void setDecimalSeparator(char separator) {
    currentSeparator = separator;
}

}  // namespace platform
