// Stand-ins for what the world's console functions inspect: an entity answering statistics from its
// properties, and the model holder and sound holder classes with the properties the safety checks read.
#include <Engine/Entities/EntityStatistics.h>
#include <Vorlund/Common/Global.h>

// Gives the world's console functions entities with known contents to inspect. CStatsProbe copies
// its properties into the statistics record it is handed, while the holder classes are plain data
// with no states or code of their own, told apart by class, record name and properties.
class VL_API CStatsProbe : public CEntity {
  VL_ENTITY_CLASS(CStatsProbe, CEntity, 9610)
  CTString m_strKind;
  BOOL m_bAnswer;
  INDEX m_ctCount;
  INDEX m_ctAmount;
  FLOAT m_fValue;
  INDEX m_iScore;
  // Fills the record even when m_bAnswer is FALSE, so a caller has to go by the returned value and
  // not by whether the fields were written.
  BOOL FillEntityStatistics(CEntityStatistics *pes) override {
    pes->es_strName = m_strKind;
    pes->es_ctCount = m_ctCount;
    pes->es_ctAmmount = m_ctAmount;
    pes->es_fValue = m_fValue;
    pes->es_iScore = m_iScore;
    return m_bAnswer;
  }
};
VL_PROPERTIES(CStatsProbe,
  VL_PROPERTY(STRING, 1, m_strKind, "Kind", 0, ""),
  VL_PROPERTY(BOOL, 2, m_bAnswer, "Answer", 0, TRUE),
  VL_PROPERTY(INDEX, 3, m_ctCount, "Count", 0, 1),
  VL_PROPERTY(INDEX, 4, m_ctAmount, "Amount", 0, 0),
  VL_PROPERTY(FLOAT, 5, m_fValue, "Value", 0, 0.0f),
  VL_PROPERTY(INDEX, 6, m_iScore, "Score", 0, 0))
VL_NO_COMPONENTS(CStatsProbe)
VL_NO_STATES(CStatsProbe)
VL_CLASS_RECORD(CStatsProbe, "Stats Probe", "")

class VL_API CModelHolder2Standin : public CEntity {
  VL_ENTITY_CLASS(CModelHolder2Standin, CEntity, 9611)
  CTString m_strName;
  // Null by default, so a holder has no destruction until a test sets one.
  CEntityPointer m_penDestruction;
};
VL_PROPERTIES(CModelHolder2Standin,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "ModelHolder"),
  VL_PROPERTY(ENTITYPTR, 2, m_penDestruction, "Destruction", 0, nullptr))
VL_NO_COMPONENTS(CModelHolder2Standin)
VL_NO_STATES(CModelHolder2Standin)
VL_CLASS_RECORD(CModelHolder2Standin, vl::names::ModelHolder2, "")

class VL_API CModelHolder2DerivedStandin : public CModelHolder2Standin {
  // Inherits the holder's properties but is recorded under another name, so a check by exact name
  // and a check by base class give different results for it.
  VL_ENTITY_CLASS(CModelHolder2DerivedStandin, CModelHolder2Standin, 9612)
};
VL_NO_PROPERTIES(CModelHolder2DerivedStandin)
VL_NO_COMPONENTS(CModelHolder2DerivedStandin)
VL_NO_STATES(CModelHolder2DerivedStandin)
VL_CLASS_RECORD(CModelHolder2DerivedStandin, "ModelHolder2 Derived", "")

class VL_API CSoundHolderStandin : public CEntity {
  VL_ENTITY_CLASS(CSoundHolderStandin, CEntity, 9613)
  CTString m_strName;
  // Starts out as a real file name and not as an empty one; a test that wants another sound must
  // set it.
  CTFileName m_fnSound;
};
VL_PROPERTIES(CSoundHolderStandin,
  VL_PROPERTY(STRING, 1, m_strName, "Name", 'N', "SoundHolder"),
  VL_PROPERTY(FILENAME, 2, m_fnSound, "Sound", 'S', CTFileName("Sounds\\Default.wav")))
VL_NO_COMPONENTS(CSoundHolderStandin)
VL_NO_STATES(CSoundHolderStandin)
VL_CLASS_RECORD(CSoundHolderStandin, vl::names::SoundHolder, "")
