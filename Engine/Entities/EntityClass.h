#pragma once
// Class records and their tables, as the module exports them and the engine reads them.
#include <Engine/Base/Types.h>
#include <Engine/Entities/PropertyKinds.h>
#include <string>

class CEntity;
class CEntityEvent;
class CWorld;
class CDLLEntityClass;

struct CEntityPropertyEnumValue {
  INDEX epev_iValue;
  const char *epev_strName;
};

struct CEntityPropertyEnumType {
  CEntityPropertyEnumValue *epet_aepevValues;
  INDEX epet_ctValues;
  // Editor name of a value, or nullptr when the value is not declared.
  ENGINE_API const char *NameForValue(INDEX iValue) const;
  // Value of an editor name (exact, blanks included); FALSE when there is none.
  ENGINE_API BOOL ValueForName(const char *strName, INDEX &iValue) const;
};

class ENGINE_API CEntityProperty {
public:
  // EPT_ENUM = 1, EPT_BOOL = 2, ...: one per row of the table of kinds.
  enum PropertyType : ULONG {
#define ENGINE_PROPERTY_TYPE_ENUMERATOR(kind, code, type, form, levelName, text) EPT_##kind = code,
    ENGINE_PROPERTY_KINDS(ENGINE_PROPERTY_TYPE_ENUMERATOR)
#undef ENGINE_PROPERTY_TYPE_ENUMERATOR
  };

  // Flags of a row (ep_ulFlags).
  enum PropertyFlag : ULONG {
    // A float whose class gives infinity a meaning: a save's infinity is kept (a NaN still is not).
    EPROPF_TAKESINFINITY = 1u << 0,
  };

  PropertyType ep_eptType;
  CEntityPropertyEnumType *ep_pepetEnumType;
  ULONG ep_ulID;
  SLONG ep_slOffset;
  const char *ep_strName;
  ULONG ep_ulFlags;
  char ep_chShortcut;
  ULONG ep_ulColor;
  // Sets the bound member of an entity to the declared default; the defaults live here with the table.
  void (*ep_pSetDefault)(CEntity *pen);
  // The bound member's C++ name ("m_fWait", "m_penFog[3]"), the only name a hidden property has.
  const char *ep_strMember = "";
  // An entity pointer that code uses as one class: the record of that class, whose name the target
  // must be of or derive from, and never the entity itself. None for a pointer to any entity.
  CDLLEntityClass &(*ep_pTargetClass)() = nullptr;

  CEntityProperty() = default;
  CEntityProperty(PropertyType ept, CEntityPropertyEnumType *pepet, ULONG ulID, SLONG slOffset, const char *strName,
                  char chShortcut, ULONG ulColor, ULONG ulFlags, void (*pSetDefault)(CEntity *) = nullptr,
                  const char *strMember = "")
      : ep_eptType(ept), ep_pepetEnumType(pepet), ep_ulID(ulID), ep_slOffset(slOffset), ep_strName(strName),
        ep_ulFlags(ulFlags), ep_chShortcut(chShortcut), ep_ulColor(ulColor), ep_pSetDefault(pSetDefault),
        ep_strMember(strMember) {}

  // The name people and messages know it by: the editor's, else the member's.
  const char *ShownName() const { return ep_strName[0] != 0 ? ep_strName : ep_strMember; }
  // Whether an entity pointer of this row may name a target from en: any entity, or, for a row that
  // names a class, an entity of that class other than en. Sets strWhy to what is wrong.
  BOOL TakesTarget(const CEntity &en, const CEntity &enTarget, std::string &strWhy) const;
};

enum EntityComponentType : ULONG {
  ECT_TEXTURE = 1,
  ECT_MODEL = 2,
  ECT_CLASS = 3,
  ECT_SOUND = 4,
};

class ENGINE_API CEntityComponent {
public:
  EntityComponentType ec_ectType = (EntityComponentType)0;
  ULONG ec_slID = 0;
  const char *ec_strFile = "";  // with its "EFNM" marker in front

  CEntityComponent() = default;
  CEntityComponent(EntityComponentType ect, ULONG ulID, const char *strFile)
      : ec_ectType(ect), ec_slID(ulID), ec_strFile(strFile) {}
  // The file name without its marker.
  const char *FileName() const;
};

typedef BOOL (CEntity::*CEventHandler)(const CEntityEvent &ee);

struct CEventHandlerEntry {
  SLONG ehe_slState;
  SLONG ehe_slBaseState;  // -1, or the base-class state this one overrides
  CEventHandler ehe_pHandler;
  const char *ehe_strName;
};

typedef void (*ClassHookFn)();
typedef void (*PrecacheHookFn)(CDLLEntityClass *pdec, INDEX iUser);
typedef void (*WorldHookFn)(CWorld *pwo);

ENGINE_API void EmptyClassHook();
ENGINE_API void EmptyPrecacheHook(CDLLEntityClass *pdec, INDEX iUser);
ENGINE_API void EmptyWorldHook(CWorld *pwo);

class ENGINE_API CDLLEntityClass {
public:
  CEntityProperty *dec_aepProperties = nullptr;
  INDEX dec_ctProperties = 0;
  CEventHandlerEntry *dec_aeheHandlers = nullptr;
  INDEX dec_ctHandlers = 0;
  CEntityComponent *dec_aecComponents = nullptr;
  INDEX dec_ctComponents = 0;
  const char *dec_strName = "";  // editor name
  const char *dec_strIconFileName = "";
  INDEX dec_iID = 0;             // class ID
  CDLLEntityClass *dec_pdecBase = nullptr;
  CEntity *(*dec_New)() = nullptr;
  // Whether its entities handle events at all: one whose class keeps CEntity::HandleEvent handles none,
  // and an event sent in range to it is only counted.
  BOOL dec_bHandlesEvents = TRUE;
  ClassHookFn dec_OnInitClass = &EmptyClassHook;
  ClassHookFn dec_OnEndClass = &EmptyClassHook;
  PrecacheHookFn dec_OnPrecache = &EmptyPrecacheHook;
  WorldHookFn dec_OnWorldInit = &EmptyWorldHook;
  ClassHookFn dec_OnHook5 = &EmptyClassHook;
  WorldHookFn dec_OnWorldTick = &EmptyWorldHook;
  ClassHookFn dec_OnHook7 = &EmptyClassHook;

  // Own table entries only (not the base's).
  CEntityProperty *PropertyForID(ULONG ulID, INDEX iOccurrence = 0) const;
  CEntityComponent *ComponentForID(ULONG ulID) const;
  CEventHandlerEntry *HandlerEntryForState(SLONG slState) const;
  // The name of a state's handler, from this class's table or its bases' (most derived first); "" for
  // a state no table of the chain holds. For debugging displays.
  const char *HandlerNameForState(SLONG slState) const;
  // Through the base chain, most derived first.
  CEntityProperty *PropertyForName(const char *strName) const;
  CEntityComponent *ComponentForIDInChain(ULONG ulID) const;
  BOOL IsDerivedFrom(const CDLLEntityClass *pdecBase) const;
  // Sets an entity's properties of this class's own table to their declared defaults (not the bases').
  void ApplyOwnDefaults(CEntity &en) const;

  // Precaching through components of this class; the class component's precache hook gets the user value.
  void PrecacheClass(ULONG ulComponentID, INDEX iUser = 0);
  void PrecacheModel(ULONG ulComponentID);
  void PrecacheTexture(ULONG ulComponentID);
  void PrecacheSound(ULONG ulComponentID);
};
