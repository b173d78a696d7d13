// A stand-in with a property of every kind, one with n above 255 and two sharing one ID: what saving,
// loading and copying through the tables must keep.
#include <Vorlund/Common/Global.h>

// Each member is tied to a row of the property table, which gives it an ID, a kind, an editor name
// and, for most, a default. Main assigns none of them, so a value read back comes from the table
// or from whatever was loaded or copied over it. The C++ type alone does not tell the kind: FLOAT
// serves FLOAT, RANGE and ANGLE rows, and CTString serves three kinds as well.
class VL_API CAllKinds : public CRationalEntity {
  VL_ENTITY_CLASS(CAllKinds, CRationalEntity, 9010)
  EventEType m_eetEvent;
  BOOL m_bFlag;
  FLOAT m_fFloat;
  COLOR m_colColor;
  CTString m_strName;
  FLOAT m_fRange;
  CEntityPointer m_penTarget;
  CTFileName m_fnmFile;
  INDEX m_iIndex;
  INDEX m_iAnim;
  INDEX m_iIllumination;
  FLOATaabbox3D m_boxArea;
  FLOAT m_aAngle;
  FLOAT3D m_vVector;
  FLOAT3D m_aAngles;
  CModelObject m_moModel;
  CPlacement3D m_plPlacement;
  CAnimObject m_aoAnim;
  CTString m_strNoDep;
  CSoundObject m_soSound;
  CTString m_strMessage;
  FLOATquat3D m_qRotation;
  // The default 0x5 sets bits 0 and 2, leaving a gap between them.
  ULONG m_ulBits;
  CModelInstance m_miModel;
  // ID 260 needs more than one byte: cut to eight bits it would be 4, the ID of m_colColor.
  INDEX m_iHigh;
  // Both twins have ID 30 and kind INDEX, so those two cannot tell them apart; the defaults 1 and
  // 2 make a swap visible.
  INDEX m_iTwinA;
  INDEX m_iTwinB;
  VL_MAIN();
};

// An ID is not a row number: 16 is left out, so m_moModel with ID 17 is the sixteenth row, and 30
// follows 260.
VL_PROPERTIES(CAllKinds,
  VL_PROPERTY_ENUM(EventEType, 1, m_eetEvent, "Event", 'E', EET_TRIGGER),
  VL_PROPERTY(BOOL, 2, m_bFlag, "Flag", 0, TRUE),
  VL_PROPERTY(FLOAT, 3, m_fFloat, "Float", 0, 1.5f),
  VL_PROPERTY(COLOR, 4, m_colColor, "Color", 0, 0x11223344),
  VL_PROPERTY(STRING, 5, m_strName, "Name", 'N', "Kinds"),
  VL_PROPERTY(RANGE, 6, m_fRange, "Range", 0, 10.0f),
  VL_PROPERTY_X(ENTITYPTR, nullptr, 7, m_penTarget, "Target", 'T', 0xFF0000FF, 0, nullptr),
  VL_PROPERTY(FILENAME, 8, m_fnmFile, "File", 0, CTFILENAME("Models\\Box.mdl")),
  VL_PROPERTY(INDEX, 9, m_iIndex, "Index", 0, -3),
  VL_PROPERTY(ANIMATION, 10, m_iAnim, "Animation", 0, 2),
  VL_PROPERTY(ILLUMINATIONTYPE, 11, m_iIllumination, "Illumination", 0, 1),
  VL_PROPERTY(FLOATAABBOX3D, 12, m_boxArea, "Area", 0, FLOATaabbox3D()),
  VL_PROPERTY(ANGLE, 13, m_aAngle, "Angle", 0, 45.0f),
  VL_PROPERTY(FLOAT3D, 14, m_vVector, "Vector", 0, FLOAT3D(1, 2, 3)),
  VL_PROPERTY(ANGLE3D, 15, m_aAngles, "Angles", 0, FLOAT3D(90, 0, 0)),
  VL_PROPERTY(MODELOBJECT, 17, m_moModel, "", 0),
  VL_PROPERTY(PLACEMENT3D, 18, m_plPlacement, "", 0, CPlacement3D(FLOAT3D(1, 1, 1), ANGLE3D(0, 0, 0))),
  VL_PROPERTY(ANIMOBJECT, 19, m_aoAnim, "", 0),
  VL_PROPERTY(FILENAMENODEP, 20, m_strNoDep, "World", 0, "Levels\\Next.lvl"),
  VL_PROPERTY(SOUNDOBJECT, 21, m_soSound, "", 0),
  VL_PROPERTY(STRINGTRANS, 22, m_strMessage, "Message", 0, "Hello"),
  VL_PROPERTY(FLOATQUAT3D, 23, m_qRotation, "", 0, FLOATquat3D(1, 0, 0, 0)),
  VL_PROPERTY_FLAGS(VisibilityBits, 25, m_ulBits, "Visibility bits", 0, 0x5u),
  VL_PROPERTY(MODELINSTANCE, 26, m_miModel, "", 0),
  VL_PROPERTY(INDEX, 260, m_iHigh, "High", 0, 260),
  VL_PROPERTY(INDEX, 30, m_iTwinA, "Twin A", 0, 1),
  VL_PROPERTY(INDEX, 30, m_iTwinB, "Twin B", 0, 2))
VL_NO_COMPONENTS(CAllKinds)
VL_STATES(CAllKinds, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CAllKinds, "AllKinds", "")

BOOL CAllKinds::Main(const CEntityEvent &__eeInput) {
  InitAsModel();
  return TRUE;
}
