#pragma once
// Everything a game component usually needs from the engine core.

#include "engine/application.h"
#include "engine/behaviour.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/prefab.h"
#include "engine/prefs/prefs_store.h"
#include "engine/scene.h"
#include "engine/scene_manager.h"
#include "engine/sequence.h"
#include "engine/time.h"
#include "engine/world.h"
