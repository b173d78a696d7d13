/*
 * Turns each force-feedback request into a record of the call's name and the effect's name; no
 * device is driven here.
 */
#include <Engine/Render/ForceFeedback.h>
#include <Engine/Render/RenderRecord.h>

void IFeel_PlayEffect(const char *strEffectName) {
  vl_render::Record(_pRecorder->rec_acFeedback, "IFeel_PlayEffect", {}, CTString(strEffectName));
}

void IFeel_StopEffect(const char *strEffectName) {
  vl_render::Record(_pRecorder->rec_acFeedback, "IFeel_StopEffect", {}, CTString(strEffectName));
}
