/*
 * Collects each argument's c_str in order and ends the list with a null, as argv does; the
 * pointers stay valid only while `arguments` is unchanged.
 */
#include "cli/CommandLine.h"

std::vector<const char*> ArgumentPointers(const std::vector<std::string>& arguments) {
    std::vector<const char*> pointers;
    for (const std::string& argument : arguments)
        pointers.push_back(argument.c_str());
    pointers.push_back(nullptr);
    return pointers;
}
