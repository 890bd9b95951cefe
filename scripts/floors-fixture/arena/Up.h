#pragma once
// A file that runs up the floors on purpose: the floor check must name this line.
#include "engine/core/Log.h"
#include "play/GamePlayScene.h"
