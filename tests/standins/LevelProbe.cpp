// A class for level files: one visible property of every kind a level may set, a hidden one, and one
// visible kind a level may not set. When it starts it prints its name, count and target, and it pings
// its target, so tests see the order of starting and that properties were set before it; told to, it
// fails while starting.
#include <Vorlund/Common/ClassUnit.h>

enum ProbeSurface : INDEX { PS_FLESH = 0, PS_ROCK = 3, PS_FIRE = 4, PS_UNNAMED = 7 };
VL_DECLARE_ENUM(ProbeSurface);
VL_ENUM_DESCRIPTOR(ProbeSurface, {PS_FLESH, "Flesh"}, {PS_ROCK, "Rock "}, {PS_FIRE, "Fire "}, {PS_UNNAMED, ""});

enum ProbeBits : INDEX { PB_FIRST = 0, PB_LAST = 31 };
VL_DECLARE_ENUM(ProbeBits);
VL_ENUM_DESCRIPTOR(ProbeBits, {PB_FIRST, "First"}, {PB_LAST, "Last"});

class VL_API ELevelProbePing : public TEntityEvent<ELevelProbePing, EVENTCODE(9100, 0)> {
public:
  CTString strFrom;
};

class VL_API CLevelProbe : public CRationalEntity {
  VL_ENTITY_CLASS(CLevelProbe, CRationalEntity, 9100)
public:
  ProbeSurface m_eSurface;
  BOOL m_bActive;
  FLOAT m_fWait;
  COLOR m_colColor;
  CTString m_strName;
  FLOAT m_fRange;
  CEntityPointer m_penTarget;
  CTFileName m_fnmModel;
  INDEX m_iCount;
  INDEX m_iAnimation;
  INDEX m_iIllumination;
  FLOATaabbox3D m_boxArea;
  ANGLE m_aAngle;
  FLOAT3D m_vOffset;
  ANGLE3D m_aDirection;
  CTString m_strWorld;
  CTString m_strMessage;
  ULONG m_ulBits;
  FLOAT m_fHidden;
  CPlacement3D m_plSpot;
  BOOL m_bFailOnStart;

  VL_MAIN();
  VL_STATE(WaitForPings, 1);
};

VL_PROPERTIES(CLevelProbe,
  VL_PROPERTY_ENUM(ProbeSurface, 1, m_eSurface, "Surface", 'S', PS_FLESH),
  VL_PROPERTY(BOOL, 2, m_bActive, "Active", 0, FALSE),
  VL_PROPERTY(FLOAT, 3, m_fWait, "Wait", 'W', 1.0f),
  VL_PROPERTY(COLOR, 4, m_colColor, "Color", 0, 0xFFFFFFFFu),
  VL_PROPERTY(STRING, 5, m_strName, "Name", 'N', CTString("Probe")),
  VL_PROPERTY(RANGE, 6, m_fRange, "Range", 0, 10.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 7, m_penTarget, "Target", 'T', 0x00FF00FFu, 0, nullptr),
  VL_PROPERTY(FILENAME, 8, m_fnmModel, "Model file", 0, CTFileName("")),
  VL_PROPERTY(INDEX, 9, m_iCount, "Count", 'C', 0),
  VL_PROPERTY(ANIMATION, 10, m_iAnimation, "Animation", 0, 0),
  VL_PROPERTY(ILLUMINATIONTYPE, 11, m_iIllumination, "Illumination", 0, 0),
  VL_PROPERTY(FLOATAABBOX3D, 12, m_boxArea, "Area box", 0, FLOATaabbox3D()),
  VL_PROPERTY(ANGLE, 13, m_aAngle, "Angle", 0, 0.0f),
  VL_PROPERTY(FLOAT3D, 14, m_vOffset, "Offset", 0, FLOAT3D(0, 0, 0)),
  VL_PROPERTY(ANGLE3D, 15, m_aDirection, "Direction", 0, ANGLE3D(0, 0, 0)),
  VL_PROPERTY(FILENAMENODEP, 16, m_strWorld, "World", 0, CTString("")),
  VL_PROPERTY(STRINGTRANS, 17, m_strMessage, "Message", 0, CTString("")),
  VL_PROPERTY_FLAGS(ProbeBits, 18, m_ulBits, "Bits", 0, 0u),
  VL_PROPERTY(FLOAT, 19, m_fHidden, "", 0, 7.0f),
  VL_PROPERTY(PLACEMENT3D, 20, m_plSpot, "Spot", 0, CPlacement3D(FLOAT3D(0, 0, 0), ANGLE3D(0, 0, 0))),
  VL_PROPERTY(BOOL, 21, m_bFailOnStart, "Fail on start", 0, FALSE))
VL_NO_COMPONENTS(CLevelProbe)
VL_STATES(CLevelProbe, VL_PROCEDURE(Main, 1), VL_STEP(WaitForPings, 0x238c0001))
VL_CLASS_RECORD(CLevelProbe, "LevelProbe", "")

BOOL CLevelProbe::Main(const CEntityEvent &__eeInput) {
  InitAsVoid();
  CEntity *penTarget = m_penTarget;
  CPrintF("level probe '%s' starts: count %d, target '%s'\n", m_strName.c_str(), (int)m_iCount,
          penTarget != nullptr ? penTarget->GetName().c_str() : "");
  // As a class does whose set-up finds something missing.
  if (m_bFailOnStart) ThrowF_t("probe '%s' cannot start", m_strName.c_str());
  if (penTarget != nullptr) {
    ELevelProbePing ePing;
    ePing.strFrom = m_strName;
    penTarget->SendEvent(ePing);
  }
  Jump(stWaitForPings, FALSE, EBegin());
  return TRUE;
}

BOOL CLevelProbe::WaitForPings(const CEntityEvent &__eeInput) {
  if (__eeInput.Is<ELevelProbePing>()) {
    CPrintF("level probe '%s' pinged by '%s'\n", m_strName.c_str(), __eeInput.As<ELevelProbePing>().strFrom.c_str());
  }
  return TRUE;
}
