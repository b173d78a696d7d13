#pragma once
// The custom shading the older model holders offer the renderer, in the newer holder's terms: the
// designer's colours, brightened and darkened by a light animation, or all light turned into ambient.
#include <Vorlund/Common/ClassUnit.h>

namespace vl::shading {

// The designer's light and ambient colours, each channel scaled by the light animation's current
// colour when it has data.
void Customized(const CAnimObject &aoLight, COLOR colLight, COLOR colAmbient, COLOR &colLightOut, COLOR &colAmbientOut);
// No directed light: the ambient becomes light plus ambient, each channel capped at 255, alpha 0.
void Constant(COLOR &colLight, COLOR &colAmbient);
// The direction the light travels from the designer's angles: towards the model.
FLOAT3D LightFrom(const ANGLE3D &aDirection);

}  // namespace vl::shading
