/*
 * Counts each request, and lists it with entity and gradient while draws are kept.
 */
#include <Engine/Entities/Entity.h>
#include <Engine/Render/RenderRecord.h>

void CEntity::UncacheShadowsForGradient(INDEX iGradient) {
  if (vl_render::DrawListed()) vl_render::Record(_pRecorder->rec_acDraws, "UncacheShadowsForGradient", {(FLOAT)en_ulID, (FLOAT)iGradient});
}
