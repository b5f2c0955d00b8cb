// The configuration the client hands to the shell. Nearly everything is the shell's default;
// the settings spelled out in configuration.cpp are the ones the client relies on.
#pragma once

#include "shell/shell.hpp"

namespace qiro {

shell::Config make_configuration();

}  // namespace qiro
