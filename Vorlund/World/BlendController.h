#pragma once
// The designer's switch for the blendings the world settings controller times: the pyramid plates'
// appearance, the four plates and the morph room. Activation stamps the time into the controller.
#include <Vorlund/World/Marker.h>

enum BlendControllerType {
  BCT_NONE = 0,
  BCT_PYRAMID_PLATES = 1,
  BCT_ACTIVATE_PLATE_1 = 2,
  BCT_ACTIVATE_PLATE_2 = 3,
  BCT_ACTIVATE_PLATE_3 = 4,
  BCT_ACTIVATE_PLATE_4 = 5,
  BCT_PYRAMID_MORPH_ROOM = 6,
};
VL_DECLARE_ENUM(BlendControllerType);

class VL_API CBlendController : public CMarker {
  VL_ENTITY_CLASS(CBlendController, CMarker, 612)
  static constexpr SLONG MODEL_BLEND_CONTROLLER = 0x26401;
  static constexpr SLONG TEXTURE_BLEND_CONTROLLER = 0x26402;

  BlendControllerType m_bctBlendType;

  BOOL HandleEvent(const CEntityEvent &ee) override;
  BOOL IsImportant() const override;

  VL_MAIN();
};
