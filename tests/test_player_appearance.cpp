// Appearance files: the format and its errors (the exact console lines with file and line), included
// files and their bound, preview-only blocks, the choice of file for a character with its fall-backs,
// and the gender the appearance name gives.
#include "PlayerHarness.h"
#include <Vorlund/Player/PlayerAppearance.h>
#include <Vorlund/Player/PlayerConsole.h>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Tests write small appearance files with Put, load them into m_mo through Load or
// SetPlayerAppearance, then compare the model's parts and the exact console text. googletest
// builds a new fixture for each test, so m_mo and m_strName start fresh per test, but within one
// test they carry over from load to load. A loop that needs an untouched model declares its own.
class AppearanceTest : public EngineTest {
protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The switch is a global that outlives the fixture. It is reset on both sides of a test, so a
    // value set by one test does not reach the next, even when an ASSERT leaves the test early.
    plr_bOnlyDax = 0;
  }
  void TearDown() override {
    plr_bOnlyDax = 0;
    EngineTest::TearDown();
  }

  // A file below the writable root, which shadows the shipped data.
  void Put(const char *strName, const std::string &strText) {
    // The stream is local, so it is destroyed before the caller goes on to load the file.
    CTFileStream strm;
    strm.Create_t(CTFileName(strName));
    strm.PutString_t(strText.c_str());
  }
  // A model with ctAnims animations and attachment positions at the given indices.
  static void RegisterModel(const char *strName, INDEX ctAnims, std::vector<INDEX> aiSlots) {
    // The attachment positions are given as explicit indices so that a model can have gaps: {0, 5}
    // makes two positions, and index 1 is below their count yet does not exist.
    CModelData md;
    for (INDEX i = 0; i < ctAnims; i++) md.ad_aAnims.emplace_back(CTString::Format("A%d", (int)i), 1.0f, 10);
    for (INDEX i : aiSlots) {
      CAttachmentSlot as;
      as.as_iIndex = i;
      md.md_aSlots.push_back(as);
    }
    _pAssets->RegisterModel(CTFileName(strName), md);
  }
  static std::string ConsoleText() { return _pRecorder->ConsoleText().c_str(); }
  // Builds the whole message for an exact comparison. Failure("Models\\Test.amc", 3, "Expected
  // name") gives "Cannot load player model:", a line break, then "Models\Test.amc (3) : Expected
  // name" and a final line break. Lines count from 1; 0 stands for a file that could not be
  // opened.
  static std::string Failure(const char *strFile, INDEX iLine, const std::string &strError) {
    return std::string("Cannot load player model:\n") + strFile + " (" + std::to_string(iLine) + ") : " + strError + "\n";
  }
  // Loads a file; returns the result and leaves the appearance name in m_strName.
  BOOL Load(const char *strFile, BOOL bPreview = FALSE) {
    // Cleared so that a name from an earlier load in the same test cannot pass for this one's.
    // m_mo is not cleared: a second load goes on top of the first.
    m_strName = "";
    return LoadAppearanceFile(m_mo, CTFileName(strFile), m_strName, bPreview);
  }
  // Gives nullptr for a position with nothing attached, so callers assert on the result before
  // using it. The pointer refers into mo's own attachment and must not outlive it.
  static CModelObject *Attached(CModelObject &mo, INDEX i) {
    CAttachmentModelObject *pamo = mo.GetAttachmentModel(i);
    return pamo != nullptr ? &pamo->amo_moModelObject : nullptr;
  }
  static CPlayerCharacter Character(const char *strModel) {
    CPlayerCharacter pc;
    pc.pc_strName = "Ava";
    // Copies at most 16 bytes and no terminator. A name of 16 characters therefore arrives
    // unterminated, while "Ava" writes 3 bytes and relies on what the constructor left in the
    // rest.
    memcpy(pc.pc_aubAppearance, strModel, strnlen(strModel, 16));
    return pc;
  }

  CModelObject m_mo;
  CTString m_strName;
};

TEST_F(AppearanceTest, TheShippedDefaultGivesLegsBodyAndHead) {
  // Left from an earlier look: all of it goes.
  m_mo.SetData_t(CTFileName("Models\\Old.mdl"));
  m_mo.mo_toSpecular.SetData_t(CTFileName("Models\\Old.tex"));
  m_mo.AddAttachmentModel(5);

  CTString strName;
  // Without a character the result is FALSE although the default loads. The empty console and the
  // returned name are what show success here; with a character the same default gives TRUE.
  EXPECT_FALSE(SetPlayerAppearance(&m_mo, nullptr, strName, FALSE));
  EXPECT_EQ(ConsoleText(), "");
  EXPECT_EQ(strName, CTString("#male#Valkor Dax"));
  EXPECT_EQ(m_mo.GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Player.mdl"));
  EXPECT_EQ(m_mo.mo_toTexture.GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Player.tex"));
  EXPECT_EQ(m_mo.mo_toSpecular.GetData(), nullptr);
  EXPECT_EQ(m_mo.GetAnim(), 1);
  EXPECT_EQ(m_mo.ao_ulFlags, (ULONG)AOF_LOOPING);
  // The stand-in legs carry the four body boxes.
  EXPECT_EQ(m_mo.GetCollisionBoxCount(), 4);
  // Exactly one attachment is left: the one added at position 5 is gone, and the body stands at
  // position 0.
  ASSERT_EQ(m_mo.mo_lhAttachments.size(), 1u);
  CModelObject *pmoBody = Attached(m_mo, 0);
  ASSERT_NE(pmoBody, nullptr);
  EXPECT_EQ(pmoBody->GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Body.mdl"));
  // The animator's weapon and item positions exist on the body.
  EXPECT_NE(pmoBody->GetData()->Slot(13), nullptr);
  CModelObject *pmoHead = Attached(*pmoBody, 0);
  ASSERT_NE(pmoHead, nullptr);
  EXPECT_EQ(pmoHead->GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Head.mdl"));
  EXPECT_EQ(pmoHead->mo_toTexture.GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Head.tex"));
}

// Each case is a whole file with one error. The expected line counts all lines of the file,
// including blank lines and comments that the parser skips.
TEST_F(AppearanceTest, FormatErrorsNameTheFileAndLine) {
  RegisterModel("Models\\Two.mdl", 2, {0, 1});
  RegisterModel("Models\\Gappy.mdl", 1, {0, 5});
  struct ErrorCase {
    const char *strWhat;
    std::string strText;
    INDEX iLine;
    const char *strError;
  };
  const std::string strHead = "Name: Test\n{\n";
  const ErrorCase aec[] = {
    {"no blank after the colon", "Name:Test\n{\n}\n", 1, "Expected name"},
    {"first kept line not a name", "// note\n\n{\n}\n", 3, "Expected name"},
    {"no block", "Name: Test\nModel: TFNM Models\\Two.mdl\n", 2, "Expected '{'"},
    {"model without marker", strHead + "Model: Models\\Two.mdl\n}\n", 3, "Expected TFNM before filename"},
    {"marker without its blank", strHead + "Texture: TFNMModels\\A.tex\n}\n", 3, "Expected TFNM before filename"},
    {"animation past the last", strHead + "Model: TFNM Models\\Two.mdl\nAnimation: 2\n}\n", 4,
     "Animation 2 does not exist in that model"},
    {"animation not a number", strHead + "Model: TFNM Models\\Two.mdl\nAnimation: first\n}\n", 4,
     "Invalid animation number"},
    {"negative animation", strHead + "Model: TFNM Models\\Two.mdl\nAnimation: -2\n}\n", 4, "Invalid animation number"},
    {"animation before any model", strHead + "Animation: 0\n}\n", 3, "Animation 0 does not exist in that model"},
    {"attachment before any model", strHead + "Attachment: 0\n{\n}\n}\n", 3,
     "Attachment 0 does not exist in that model"},
    {"attachment past the positions", strHead + "Model: TFNM Models\\Two.mdl\nAttachment: 2\n{\n}\n}\n", 4,
     "Attachment 2 does not exist in that model"},
    {"attachment in a gap of the positions", strHead + "Model: TFNM Models\\Gappy.mdl\nAttachment: 1\n{\n}\n}\n", 4,
     "Attachment 1 does not exist in that model"},
    {"attachment not a number", strHead + "Model: TFNM Models\\Two.mdl\nAttachment:\n{\n}\n}\n", 4,
     "Invalid attachment number"},
    {"attachment without its block", strHead + "Model: TFNM Models\\Two.mdl\nAttachment: 0\nModel: TFNM Models\\Two.mdl\n}\n",
     5, "Expected '{'"},
    {"unknown keyword", strHead + "Colour: red\n}\n", 3, "Expected texture or attachment"},
    {"keyword not at the start", strHead + "x Model: TFNM Models\\Two.mdl\n}\n", 3, "Expected texture or attachment"},
    {"end inside the block, trailing lines counted", strHead + "Model: TFNM Models\\Two.mdl\n\n// last\n", 5,
     "Unexpected end of file"},
    {"preview block without its braces", strHead + "PreviewOnly\nModel: TFNM Models\\Two.mdl\n}\n", 4,
     "Expected '{'"},
  };
  for (const ErrorCase &ec : aec) {
    SCOPED_TRACE(ec.strWhat);
    // The comparison below is with the whole console, so the previous case's message has to go
    // first.
    _pRecorder->rec_astrConsole.clear();
    Put("Models\\Test.amc", ec.strText);
    // A new model for each case. With a shared one, Two.mdl from an earlier case would still be
    // set, and "animation before any model" would find animation 0.
    CModelObject mo;
    CTString strName;
    EXPECT_FALSE(LoadAppearanceFile(mo, CTFileName("Models\\Test.amc"), strName, FALSE));
    EXPECT_EQ(ConsoleText(), Failure("Models\\Test.amc", ec.iLine, ec.strError));
  }
}

// Blanks and tabs are dropped before a keyword, after the colon and at the end of a line. A line
// counts as a comment when // comes first after trimming, and reading stops at the brace that
// closes the outer block.
TEST_F(AppearanceTest, LinesAreTrimmedAndCommentsFillWholeLines) {
  RegisterModel("Models\\Two.mdl", 2, {0, 1});
  Put("Models\\Test.amc",
      "  // Model: TFNM Models\\Never.mdl\n"
      "\t Name:   Bo the Brave  \n"
      "   {\n"
      "// Model: TFNM Models\\Never.mdl\n"
      "    Model:    TFNM Models\\Two.mdl   \n"
      "  Animation: 1\n"
      "  Reflection: TFNM Models\\R.tex\n"
      "  Specular: TFNM Models\\S.tex\n"
      "  Bump: TFNM Models\\B.tex\n"
      "  Texture: TFNM Models\\T.tex // the main one\n"
      "  Attachment: 1\n"
      "  {\n"
      "    Model: TFNM Models\\Two.mdl\n"
      "  }\n"
      "}\n"
      "anything after the block is not read\n");
  ASSERT_TRUE(Load("Models\\Test.amc")) << ConsoleText();
  EXPECT_EQ(ConsoleText(), "");
  EXPECT_EQ(m_strName, CTString("Bo the Brave"));
  EXPECT_EQ(m_mo.GetName(), CTString("Models\\Two.mdl"));
  // The second animation; played looping.
  EXPECT_EQ(m_mo.GetAnim(), 1);
  EXPECT_EQ(m_mo.mo_toReflection.GetName(), CTString("Models\\R.tex"));
  EXPECT_EQ(m_mo.mo_toSpecular.GetName(), CTString("Models\\S.tex"));
  EXPECT_EQ(m_mo.mo_toBump.GetName(), CTString("Models\\B.tex"));
  // A note after a file name is part of the name.
  EXPECT_EQ(m_mo.mo_toTexture.GetName(), CTString("Models\\T.tex // the main one"));
  ASSERT_NE(Attached(m_mo, 1), nullptr);
  EXPECT_EQ(Attached(m_mo, 1)->GetName(), CTString("Models\\Two.mdl"));
}

TEST_F(AppearanceTest, AByteOrderMarkBeforeTheNameIsSkipped) {
  RegisterModel("Models\\Two.mdl", 2, {0, 1});
  // The first three bytes are the UTF-8 byte order mark. A hex escape in C++ takes in all the hex
  // digits that follow, so \xBF ends here because N is not one; a letter from A to F in its place
  // would be absorbed. The lines end in \r\n, and a \r left over would make the name differ from
  // "Marked".
  Put("Models\\Test.amc", "\xEF\xBB\xBFName: Marked\r\n{\r\n  Model: TFNM Models\\Two.mdl\r\n}\r\n");
  ASSERT_TRUE(Load("Models\\Test.amc")) << ConsoleText();
  EXPECT_EQ(m_strName, CTString("Marked"));
  EXPECT_EQ(m_mo.GetName(), CTString("Models\\Two.mdl"));
}

TEST_F(AppearanceTest, AnErrorKeepsWhatWasLoadedBefore) {
  // Makes loading this texture fail, so the error comes from the engine and not from the parser's
  // own format checks.
  _pAssets->MarkMissing(CTFileName("Models\\Gone.tex"));
  Put("Models\\Test.amc", "Name: Test\n{\nModel: TFNM Models\\Body.mdl\nTexture: TFNM Models\\Gone.tex\n}\n");
  EXPECT_FALSE(Load("Models\\Test.amc"));
  // The engine's own error, at the line that named the file.
  EXPECT_EQ(ConsoleText().rfind("Cannot load player model:\nModels\\Test.amc (4) : ", 0), 0u) << ConsoleText();
  // The engine's wording is left open; the message just has to name the missing texture.
  EXPECT_NE(ConsoleText().find("Gone.tex"), std::string::npos);
  EXPECT_EQ(m_mo.GetName(), CTString("Models\\Body.mdl"));
  EXPECT_EQ(m_strName, CTString("Test"));
}

TEST_F(AppearanceTest, AFileThatCannotBeOpenedIsNamedItself) {
  // A failure deep in another file first, so that its name and line would be left over.
  Put("Models\\Broken.amc", "Name: Test\n{\n\n\nModel: no marker\n}\n");
  EXPECT_FALSE(Load("Models\\Broken.amc"));
  _pRecorder->rec_astrConsole.clear();
  EXPECT_FALSE(Load("Models\\Missing.amc"));
  EXPECT_EQ(ConsoleText().rfind("Cannot load player model:\nModels\\Missing.amc (0) : ", 0), 0u) << ConsoleText();
}

TEST_F(AppearanceTest, IncludedFilesParseIntoTheSameModel) {
  RegisterModel("Models\\Two.mdl", 2, {0, 1});
  // An included file starts at its block and has no Name line. Comments before the block are
  // allowed.
  Put("Models\\Parts\\Body.amc", "// the body's block only\n{\n  Model: TFNM Models\\Two.mdl\n  Texture: TFNM Models\\Body.tex\n}\n");
  // The same file is included once inside the attachment and once in the outer block, so it must
  // fill whichever model is current at the include.
  Put("Models\\Test.amc",
      "Name: Test\n"
      "{\n"
      "  Model: TFNM Models\\Two.mdl\n"
      "  Attachment: 0\n"
      "  {\n"
      "    Include: TFNM Models\\Parts\\Body.amc\n"
      "  }\n"
      "  Include: TFNM Models\\Parts\\Body.amc\n"
      "  Animation: 5\n"  // line 9 of this file, after two includes
      "}\n");
  // The load is made to fail at the end because the error message is where the line count shows. A
  // count that went on from the included file's lines would not give 9. Everything before the
  // error is already in the model and can be checked below.
  EXPECT_FALSE(Load("Models\\Test.amc"));
  EXPECT_EQ(ConsoleText(), Failure("Models\\Test.amc", 9, "Animation 5 does not exist in that model"));
  ASSERT_NE(Attached(m_mo, 0), nullptr);
  EXPECT_EQ(Attached(m_mo, 0)->mo_toTexture.GetName(), CTString("Models\\Body.tex"));
  EXPECT_EQ(m_mo.mo_toTexture.GetName(), CTString("Models\\Body.tex"));
}

TEST_F(AppearanceTest, IncludeErrorsNameTheRightFile) {
  struct IncludeCase {
    const char *strWhat;
    const char *strIncluded;  // text of Models\Part.amc; nullptr: no such file
    const char *strInclude;   // the include line
    std::string strLinePrefix;
  };
  // An error inside the included file is reported with that file's name and line. A missing marker
  // or a file that cannot be opened belongs to the include line in Test.amc.
  const IncludeCase aic[] = {
    {"error inside the included file", "{\n\n  Colour: red\n}\n", "Include: TFNM Models\\Part.amc",
     Failure("Models\\Part.amc", 3, "Expected texture or attachment")},
    {"included file without a block", "Name: Part\n{\n}\n", "Include: TFNM Models\\Part.amc",
     Failure("Models\\Part.amc", 1, "Expected '{'")},
    {"included file ends early", "{\n", "Include: TFNM Models\\Part.amc", Failure("Models\\Part.amc", 1, "Unexpected end of file")},
    {"include without the marker", "{\n}\n", "Include: Models\\Part.amc",
     Failure("Models\\Test.amc", 4, "Expected TFNM before filename")},
    {"missing included file", nullptr, "Include: TFNM Models\\Nowhere.amc",
     "Cannot load player model:\nModels\\Test.amc (4) : "},
  };
  for (const IncludeCase &ic : aic) {
    SCOPED_TRACE(ic.strWhat);
    _pRecorder->rec_astrConsole.clear();
    // Part.amc stays on disk from one case to the next, which is why the missing file case
    // includes Nowhere.amc, a name that is not written here.
    if (ic.strIncluded != nullptr) Put("Models\\Part.amc", ic.strIncluded);
    Put("Models\\Test.amc", std::string("Name: Test\n{\n\n") + ic.strInclude + "\n}\n");
    EXPECT_FALSE(Load("Models\\Test.amc"));
    // Compares the start of the text, since the engine's reason for the missing file follows the
    // prefix and is not fixed here.
    EXPECT_EQ(ConsoleText().rfind(ic.strLinePrefix, 0), 0u) << ConsoleText();
  }
}

TEST_F(AppearanceTest, IncludesNestSixteenDeepAndNoDeeper) {
  // Chain i includes chain i + 1; the last one sets the texture.
  auto MakeChain = [&](INDEX ctIncludes) {
    // For 16 this writes Chain0 to Chain15, each including the next, and Chain16 with the texture.
    // Test.amc enters at Chain1, so Chain0 is never read: one include from Test.amc and 15 from
    // Chain1 to Chain15.
    for (INDEX i = 0; i < ctIncludes; i++) {
      Put(CTString::Format("Models\\Chain%d.amc", (int)i).c_str(),
          CTString::Format("{\nInclude: TFNM Models\\Chain%d.amc\n}\n", (int)i + 1).c_str());
    }
    Put(CTString::Format("Models\\Chain%d.amc", (int)ctIncludes).c_str(), "{\nTexture: TFNM Models\\Deep.tex\n}\n");
    Put("Models\\Test.amc", "Name: Test\n{\nInclude: TFNM Models\\Chain1.amc\n}\n");
  };
  // The top file's include and the chain's 15 make 16.
  MakeChain(16);
  EXPECT_TRUE(Load("Models\\Test.amc")) << ConsoleText();
  EXPECT_EQ(m_mo.mo_toTexture.GetName(), CTString("Models\\Deep.tex"));

  _pRecorder->rec_astrConsole.clear();
  MakeChain(17);
  EXPECT_FALSE(Load("Models\\Test.amc"));
  EXPECT_EQ(ConsoleText(), Failure("Models\\Chain16.amc", 2, "Include files nested deeper than 16"));

  // A file that includes itself ends the same way.
  _pRecorder->rec_astrConsole.clear();
  Put("Models\\Self.amc", "{\n\nInclude: TFNM Models\\Self.amc\n}\n");
  Put("Models\\Test.amc", "Name: Test\n{\nInclude: TFNM Models\\Self.amc\n}\n");
  EXPECT_FALSE(Load("Models\\Test.amc"));
  EXPECT_EQ(ConsoleText(), Failure("Models\\Self.amc", 3, "Include files nested deeper than 16"));
}

TEST_F(AppearanceTest, DeeplyNestedBlocksFailInsteadOfRecursingWithoutEnd) {
  std::string strText = "Name: Test\n{\nModel: TFNM Models\\Any.mdl\n";
  // Each block names a model because an attachment is refused before one is set. Any.mdl is not
  // registered, and the test relies on it offering position 0. The blocks are never closed, but
  // the depth error has to come before the end of the file is reached.
  for (INDEX i = 0; i < 100; i++) strText += "Attachment: 0\n{\nModel: TFNM Models\\Any.mdl\n";
  Put("Models\\Test.amc", strText);
  EXPECT_FALSE(Load("Models\\Test.amc"));
  // The outer block and 63 attachments' blocks make 64; the error stands at the 64th attachment's line.
  EXPECT_EQ(ConsoleText(), Failure("Models\\Test.amc", 3 + 63 * 3 + 1, "Blocks nested deeper than 64"));
}

TEST_F(AppearanceTest, PreviewOnlyBlocksApplyOnlyInPreview) {
  Put("Models\\Test.amc",
      "Name: Test\n"
      "{\n"
      "  Model: TFNM Models\\Any.mdl\n"
      "  PreviewOnly (the rest is ignored)\n"
      "  {\n"
      "    Specular: TFNM Models\\Preview.tex\n"
      "    PreviewOnly\n"
      "    {\n"
      "      {\n"
      "        Not a keyword: skipped unread when not previewing\n"
      "      }\n"
      "    }\n"
      "  }\n"
      "  Texture: TFNM Models\\After.tex\n"
      "}\n");
  EXPECT_TRUE(Load("Models\\Test.amc", FALSE)) << ConsoleText();
  EXPECT_EQ(m_mo.mo_toSpecular.GetData(), nullptr);
  EXPECT_EQ(m_mo.mo_toTexture.GetName(), CTString("Models\\After.tex"));

  // In preview the inner block is parsed, and its stray block is an error at its line.
  CModelObject mo;
  CTString strName;
  EXPECT_FALSE(LoadAppearanceFile(mo, CTFileName("Models\\Test.amc"), strName, TRUE));
  EXPECT_EQ(ConsoleText(), Failure("Models\\Test.amc", 9, "Expected texture or attachment"));
  EXPECT_EQ(mo.mo_toSpecular.GetName(), CTString("Models\\Preview.tex"));
}

// ---- choosing the file for a character

TEST_F(AppearanceTest, ACharacterGetsItsOwnFileOrFallsBack) {
  // Ava exists in both folders and must come from ModelsMP; Bo exists in Models alone and shows
  // the second place being searched. The 16-letter name fills the character's field with no
  // terminator, and the last one covers the hyphen, digit, underscore and blank that a model name
  // may contain.
  Put("ModelsMP\\Player\\Ava.amc", "Name: #female#Ava\n{\n}\n");
  Put("Models\\Player\\Ava.amc", "Name: Old Ava\n{\n}\n");
  Put("Models\\Player\\Bo.amc", "Name: Bo\n{\n}\n");
  Put("ModelsMP\\Player\\ABCDEFGHIJKLMNOP.amc", "Name: Sixteen\n{\n}\n");
  Put("ModelsMP\\Player\\Ava-2_b c.amc", "Name: Ava two\n{\n}\n");
  struct ChoiceCase {
    const char *strModel;
    const char *strName;     // the appearance name that comes back
    const char *strFailure;  // start of the console line of a failed first attempt; "" for none
  };
  // An empty model name goes to the default without a message. "Nobody" is looked for first, and
  // its message names the path in Models\Player, the second of the two folders.
  const ChoiceCase acc[] = {
    {"Ava", "#female#Ava", ""},
    {"Bo", "Bo", ""},
    {"ABCDEFGHIJKLMNOP", "Sixteen", ""},
    {"Ava-2_b c", "Ava two", ""},
    {"", "#male#Valkor Dax", ""},
    {"Nobody", "#male#Valkor Dax", "Cannot load player model:\nModels\\Player\\Nobody.amc (0) : "},
  };
  for (const ChoiceCase &cc : acc) {
    SCOPED_TRACE(cc.strModel);
    _pRecorder->rec_astrConsole.clear();
    CPlayerCharacter pc = Character(cc.strModel);
    CTString strName;
    // TRUE also when the default had to step in, so the returned name is what tells which file was
    // used.
    EXPECT_TRUE(SetPlayerAppearance(&m_mo, &pc, strName, FALSE));
    EXPECT_EQ(strName, CTString(cc.strName));
    if (cc.strFailure[0] == 0) {
      EXPECT_EQ(ConsoleText(), "");
    } else {
      EXPECT_EQ(ConsoleText().rfind(cc.strFailure, 0), 0u) << ConsoleText();
    }
  }
}

// A backslash, a slash, a dot, a percent sign or a tab in the name makes the whole name refused;
// it is not cut down to its valid part. "Ava\t" gives the default and not Ava.
TEST_F(AppearanceTest, ModelNamesThatWouldLeaveThePlayerFolderGetTheDefault) {
  // Files such names would reach if they were taken as they come.
  Put("ModelsMP\\Player\\Sub\\Evil.amc", "Name: Evil\n{\n}\n");
  Put("ModelsMP\\Player\\Evil.x.amc", "Name: Evil\n{\n}\n");
  // This is where "..\Evil" would lead from ModelsMP\Player. Each of these files loads without
  // error, so using one would return the name "Evil" and fail the comparison.
  Put("ModelsMP\\Evil.amc", "Name: Evil\n{\n}\n");
  Put("Models\\Player\\Sub\\Evil.amc", "Name: Evil\n{\n}\n");
  for (const char *strModel : {"Sub\\Evil", "Sub/Evil", "Evil.x", "..\\Evil", "%s%s%n", "Ava\t"}) {
    SCOPED_TRACE(strModel);
    _pRecorder->rec_astrConsole.clear();
    CPlayerCharacter pc = Character(strModel);
    // The character's appearance bytes are read as CPlayerSettings. A refused name gives an empty
    // file name, which leads to the default just as a character without a model name does.
    EXPECT_EQ(((CPlayerSettings *)pc.pc_aubAppearance)->GetModelFileName(), CTFileName(""));
    CTString strName;
    EXPECT_TRUE(SetPlayerAppearance(&m_mo, &pc, strName, FALSE));
    EXPECT_EQ(strName, CTString("#male#Valkor Dax"));
    // Nothing was tried first.
    EXPECT_EQ(ConsoleText(), "");
  }
}

TEST_F(AppearanceTest, OnlyDaxSkipsTheCharactersFile) {
  Put("ModelsMP\\Player\\Ava.amc", "Name: Ava\n{\nColour: red\n}\n");
  plr_bOnlyDax = 1;
  CPlayerCharacter pc = Character("Ava");
  CTString strName;
  EXPECT_TRUE(SetPlayerAppearance(&m_mo, &pc, strName, FALSE));
  EXPECT_EQ(strName, CTString("#male#Valkor Dax"));
  // The broken file would have printed its error had it been opened.
  EXPECT_EQ(ConsoleText(), "");
}

TEST_F(AppearanceTest, TheDefaultLoadsOverWhatAFailedFileLeft) {
  Put("ModelsMP\\Player\\Ava.amc", "Name: Ava\n{\nSpecular: TFNM Models\\Shiny.tex\nColour: red\n}\n");
  CPlayerCharacter pc = Character("Ava");
  CTString strName;
  EXPECT_TRUE(SetPlayerAppearance(&m_mo, &pc, strName, FALSE));
  EXPECT_EQ(ConsoleText(), Failure("ModelsMP\\Player\\Ava.amc", 4, "Expected texture or attachment"));
  EXPECT_EQ(strName, CTString("#male#Valkor Dax"));
  EXPECT_EQ(m_mo.GetName(), CTString("ModelsMP\\Player\\ValkorDax\\Player.mdl"));
  // The model is not cleared between the failed file and the default. The default sets its own
  // model but no specular texture, so the failed file's texture remains.
  EXPECT_EQ(m_mo.mo_toSpecular.GetName(), CTString("Models\\Shiny.tex"));
}

TEST_F(AppearanceTest, ABrokenDefault) {
  // The writable root shadows the shipped default.
  Put("ModelsMP\\Player\\ValkorDax.amc", "Name: Dax\n");
  // No file exists for this character, so the load moves on to the default, which also fails. With
  // a character that is reported as FALSE and does not throw.
  CPlayerCharacter pc = Character("Nobody");
  CTString strName;
  EXPECT_FALSE(SetPlayerAppearance(&m_mo, &pc, strName, FALSE));
  // Without a character it ends the game.
  try {
    SetPlayerAppearance(&m_mo, nullptr, strName, FALSE);
    // Reached when the call returns instead of throwing, which would otherwise let the test pass
    // without checking anything.
    ADD_FAILURE() << "no fatal error";
  } catch (const CFatalError &err) {
    EXPECT_EQ(err.strError, CTString("Cannot load default player model!"));
  }
  EXPECT_NE(ConsoleText().find(Failure("ModelsMP\\Player\\ValkorDax.amc", 1, "Unexpected end of file")), std::string::npos);
}

// ---- the gender in the appearance name

class AppearanceGenderTest : public PlayerTest {};

TEST_F(AppearanceGenderTest, TheNameTellsTheGender) {
  CPlayer *ppl = Join();
  struct GenderCase {
    const char *strName;
    INDEX iGender;
    const char *strShown;
  };
  // The prefix is matched with its case: "#Female#" is not recognised, so it stays in the shown
  // name and the gender is 0, as for a name with no prefix.
  const GenderCase agc[] = {
    {"#female#Ava", 1, "Ava"},
    {"#male#Bo", 0, "Bo"},
    {"Plain", 0, "Plain"},
    {"#Female#Ava", 0, "#Female#Ava"},
  };
  for (const GenderCase &gc : agc) {
    SCOPED_TRACE(gc.strName);
    // Starts from the opposite value, so ParseGender must write the gender in every case; a plain
    // name has to turn 1 back into 0.
    ppl->m_iGender = 1 - gc.iGender;
    CTFileStream strm;
    strm.Create_t(CTFileName("Models\\Test.amc"));
    strm.PutString_t((std::string("Name: ") + gc.strName + "\n{\n}\n").c_str());
    // The stream lives until the end of the loop body, so it is closed by hand before the same
    // file is read below.
    strm.Close();
    CModelObject mo;
    CTString strName;
    ASSERT_TRUE(LoadAppearanceFile(mo, CTFileName("Models\\Test.amc"), strName, FALSE));
    // Takes the name as the loader returned it and removes a recognised prefix from the same
    // string: "#female#Ava" becomes "Ava".
    ppl->ParseGender(strName);
    EXPECT_EQ(ppl->m_iGender, gc.iGender);
    EXPECT_EQ(strName, CTString(gc.strShown));
  }
}

}  // namespace
