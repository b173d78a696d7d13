#include <Engine/World/Mapping.h>
#include <Engine/Math/Functions.h>

void CMappingDefinition::FromUI(const CMappingDefinitionUI &mdui, FLOAT (&afMapping)[6]) {
  const FLOAT fUStretch = mdui.mdui_fUStretch != 0.0f ? mdui.mdui_fUStretch : 1.0f;
  const FLOAT fVStretch = mdui.mdui_fVStretch != 0.0f ? mdui.mdui_fVStretch : 1.0f;
  // Sin and Cos are the halves of one SinCos: each angle's pair once, and the V angle's only where it
  // differs (the turning rows turn both axes alike; a zero of either sign gives the same pair).
  FLOAT fSinU, fCosU;
  SinCos(mdui.mdui_aURotation, fSinU, fCosU);
  FLOAT fSinV = fSinU, fCosV = fCosU;
  if (mdui.mdui_aVRotation != mdui.mdui_aURotation) SinCos(mdui.mdui_aVRotation, fSinV, fCosV);
  afMapping[0] = fCosU / fUStretch;
  afMapping[1] = fSinU / fUStretch;
  afMapping[2] = -fSinV / fVStretch;
  afMapping[3] = fCosV / fVStretch;
  afMapping[4] = mdui.mdui_fUOffset;
  afMapping[5] = mdui.mdui_fVOffset;
}
