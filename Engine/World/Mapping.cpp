#include <Engine/World/Mapping.h>
#include <Engine/Math/Functions.h>

void CMappingDefinition::FromUI(const CMappingDefinitionUI &mdui, FLOAT (&afMapping)[6]) {
  const FLOAT fUStretch = mdui.mdui_fUStretch != 0.0f ? mdui.mdui_fUStretch : 1.0f;
  const FLOAT fVStretch = mdui.mdui_fVStretch != 0.0f ? mdui.mdui_fVStretch : 1.0f;
  afMapping[0] = Cos(mdui.mdui_aURotation) / fUStretch;
  afMapping[1] = Sin(mdui.mdui_aURotation) / fUStretch;
  afMapping[2] = -Sin(mdui.mdui_aVRotation) / fVStretch;
  afMapping[3] = Cos(mdui.mdui_aVRotation) / fVStretch;
  afMapping[4] = mdui.mdui_fUOffset;
  afMapping[5] = mdui.mdui_fVOffset;
}
