#pragma once
// Everything the module uses of the render stand-in: colours, projections, the drawing port and
// fonts, the particle interface, model drawing, the render pass and force feedback.
#include <Engine/Render/Color.h>
#include <Engine/Render/DrawPort.h>
#include <Engine/Render/ForceFeedback.h>
#include <Engine/Render/LastPositions.h>
#include <Engine/Render/ModelRender.h>
#include <Engine/Render/Particles.h>
#include <Engine/Render/Projection.h>
#include <Engine/Render/RenderView.h>
