#pragma once
// Everything the module uses of the render stand-in: colours, projections, the drawing port and
// fonts, rasters, the particle interface, model drawing, stereo, the render pass, force feedback and the
// graphics library's settings.
#include <Engine/Render/Color.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/ForceFeedback.h>
#include <Engine/Render/GfxLibrary.h>
#include <Engine/Render/LastPositions.h>
#include <Engine/Render/ModelRender.h>
#include <Engine/Render/Particles.h>
#include <Engine/Render/Projection.h>
#include <Engine/Render/Raster.h>
#include <Engine/Render/RenderView.h>
#include <Engine/Render/Stereo.h>
