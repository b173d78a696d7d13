// Stand-in: until the explosion and ambient renderers land, each records its call (RecordedCall.h).
#include <Vorlund/Particles/EffectRenderers.h>
#include <Vorlund/Particles/RecordedCall.h>

using vl_particles::Record;

void Particles_ExplosionDebris1(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply) {
  // The start time leads and the stretch follows by component: a start of 2 with a stretch of (1,
  // 1, 3) gives {2, 1, 1, 3}. The colour stays outside the list.
  Record("Particles_ExplosionDebris1", pen, {tmStart, vStretch(1), vStretch(2), vStretch(3)}, colMultiply);
}
void Particles_ExplosionDebris2(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply) {
  Record("Particles_ExplosionDebris2", pen, {tmStart, vStretch(1), vStretch(2), vStretch(3)}, colMultiply);
}
void Particles_ExplosionDebris3(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply) {
  // The three debris calls pass lists of one layout, so only the name tells their records apart.
  Record("Particles_ExplosionDebris3", pen, {tmStart, vStretch(1), vStretch(2), vStretch(3)}, colMultiply);
}
void Particles_ExplosionSmoke(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch, COLOR colMultiply) {
  Record("Particles_ExplosionSmoke", pen, {tmStart, vStretch(1), vStretch(2), vStretch(3)}, colMultiply);
}
void Particles_DustFall(CEntity *pen, FLOAT tmStart, FLOAT3D vStretch) {
  // With no colour to pass, the call ends at the list.
  Record("Particles_DustFall", pen, {tmStart, vStretch(1), vStretch(2), vStretch(3)});
}
