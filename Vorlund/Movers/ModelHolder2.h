#pragma once
// The placed model: here only as far as the turd's remains need it, a model file with its texture shown
// where it was made, colliding or not. Its stretch, animations, destruction and the rest come with the
// movers.
#include <Vorlund/Common/Global.h>

class VL_API CModelHolder2 : public CRationalEntity {
  VL_ENTITY_CLASS(CModelHolder2, CRationalEntity, 210)
  CTFileName m_fnModel;
  CTFileName m_fnmTexture;
  CTString m_strName;
  BOOL m_bColliding;
  FLOAT m_fMipMul;

  const CTString &GetName() const override { return m_strName; }

  VL_MAIN();
  VL_WAIT_FOREVER(0x70);
};
