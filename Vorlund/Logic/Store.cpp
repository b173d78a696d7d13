/*
 * Lays out a store: a placed entity that only holds numbered slots of six kinds, each published as
 * a property with its own name and ID. The table ties every array element to its property and
 * default, and Main merely sets up the editor model. Nothing here acts on the values, so their use
 * is left to whoever reads or sets the properties.
 */
#include <Vorlund/Logic/Store.h>

// Publishes one array element as a property. The name serves twice, as the label and as the input
// to the default colour.
#define STORE_SLOT(KIND, n, member, i, strName, dflt) \
  VL_PROPERTY_AT(KIND, nullptr, n, member, i, strName, 0, vl::DefaultColor(strName), dflt)

// Labels count from 1 and elements from 0: "Float 3" is m_afFloat[2], under ID 32. The IDs leave
// gaps after the first four groups, but the colours follow the bools directly, so a sixth bool
// could not take 125.
VL_PROPERTIES(CStore,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', CTString("store")),
  STORE_SLOT(INDEX, 2, m_aiIndex, 0, "Index 1", 0),
  STORE_SLOT(INDEX, 3, m_aiIndex, 1, "Index 2", 0),
  STORE_SLOT(INDEX, 4, m_aiIndex, 2, "Index 3", 0),
  STORE_SLOT(INDEX, 5, m_aiIndex, 3, "Index 4", 0),
  STORE_SLOT(INDEX, 6, m_aiIndex, 4, "Index 5", 0),
  STORE_SLOT(FLOAT, 30, m_afFloat, 0, "Float 1", 0.0f),
  STORE_SLOT(FLOAT, 31, m_afFloat, 1, "Float 2", 0.0f),
  STORE_SLOT(FLOAT, 32, m_afFloat, 2, "Float 3", 0.0f),
  STORE_SLOT(FLOAT, 33, m_afFloat, 3, "Float 4", 0.0f),
  STORE_SLOT(FLOAT, 34, m_afFloat, 4, "Float 5", 0.0f),
  STORE_SLOT(STRING, 60, m_astrString, 0, "String 1", CTString("")),
  STORE_SLOT(STRING, 61, m_astrString, 1, "String 2", CTString("")),
  STORE_SLOT(STRING, 62, m_astrString, 2, "String 3", CTString("")),
  STORE_SLOT(STRING, 63, m_astrString, 3, "String 4", CTString("")),
  STORE_SLOT(STRING, 64, m_astrString, 4, "String 5", CTString("")),
  STORE_SLOT(ENTITYPTR, 90, m_apenTarget, 0, "Target 1", nullptr),
  STORE_SLOT(ENTITYPTR, 91, m_apenTarget, 1, "Target 2", nullptr),
  STORE_SLOT(ENTITYPTR, 92, m_apenTarget, 2, "Target 3", nullptr),
  STORE_SLOT(ENTITYPTR, 93, m_apenTarget, 3, "Target 4", nullptr),
  STORE_SLOT(ENTITYPTR, 94, m_apenTarget, 4, "Target 5", nullptr),
  STORE_SLOT(BOOL, 120, m_abBool, 0, "Bool 1", FALSE),
  STORE_SLOT(BOOL, 121, m_abBool, 1, "Bool 2", FALSE),
  STORE_SLOT(BOOL, 122, m_abBool, 2, "Bool 3", FALSE),
  STORE_SLOT(BOOL, 123, m_abBool, 3, "Bool 4", FALSE),
  STORE_SLOT(BOOL, 124, m_abBool, 4, "Bool 5", FALSE),
  STORE_SLOT(COLOR, 125, m_acolColor, 0, "Color 1", 0xFFFFFFFFu),
  STORE_SLOT(COLOR, 126, m_acolColor, 1, "Color 2", 0xFFFFFFFFu))
VL_COMPONENTS(CStore,
  VL_COMPONENT(MODEL, CStore::MODEL_STORE, "ModelsMP\\Editor\\Store.mdl"),
  VL_COMPONENT(TEXTURE, CStore::TEXTURE_STORE, "TexturesMP\\Detail\\White.tex"))
VL_STATES(CStore, VL_PROCEDURE(Main, 1))
VL_CLASS_RECORD(CStore, vl::names::Store, "Thumbnails\\Store.tbn")

#undef STORE_SLOT

const CTString &CStore::GetName() const { return m_strName; }
BOOL CStore::IsTargetable() const { return TRUE; }

// The only state: it starts no wait and moves to no other step, and it leaves the slots as they
// were set.
BOOL CStore::Main(const CEntityEvent &__eeInput) {
  vl::InitAsEditorOnly(*this, MODEL_STORE, TEXTURE_STORE);
  return TRUE;
}
