#pragma once
// Everything the module uses of the engine layer.
#include <Engine/Base/CTString.h>
#include <Engine/Base/Errors.h>
#include <Engine/Base/FileName.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Base/Stream.h>
#include <Engine/Base/Types.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/PropertyKinds.h>
#include <Engine/Math/Math.h>
#include <Engine/Network/Network.h>
#include <Engine/Render/Render.h>
#include <Engine/Shell/Shell.h>
#include <Engine/World/LevelFile.h>
#include <Engine/World/Timer.h>
#include <Engine/World/World.h>
