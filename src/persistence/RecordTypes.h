#pragma once
// The parts of the game vocabulary the record files store (control, device and hero types, map
// types) come from the game's shared vocabulary header.
#include "data/Vocabulary.h"
