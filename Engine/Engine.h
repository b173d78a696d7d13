#pragma once
// Everything the module uses of the engine layer. Headers not named here are the engine's own (the
// physics world) or for tests that describe assets (the asset registry).
#include <Engine/Base/CRC.h>
#include <Engine/Base/CTString.h>
#include <Engine/Base/Errors.h>
#include <Engine/Base/FileName.h>
#include <Engine/Base/Recorder.h>
#include <Engine/Base/Stream.h>
#include <Engine/Base/StringVar.h>
#include <Engine/Base/Types.h>
#include <Engine/Entities/ClassLibrary.h>
#include <Engine/Entities/Entity.h>
#include <Engine/Entities/EntityStatistics.h>
#include <Engine/Entities/FieldSettings.h>
#include <Engine/Entities/PropertyKinds.h>
#include <Engine/Math/Math.h>
#include <Engine/Network/Network.h>
#include <Engine/Render/Color.h>
#include <Engine/Render/ForceFeedback.h>
#include <Engine/Render/Render.h>
#include <Engine/Shell/Shell.h>
#include <Engine/Sound/SoundLibrary.h>
#include <Engine/World/LevelFile.h>
#include <Engine/World/Mapping.h>
#include <Engine/World/Timer.h>
#include <Engine/World/World.h>
#include <Engine/World/WorldParams.h>
