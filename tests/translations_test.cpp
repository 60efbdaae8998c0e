// The translations: the template and the English catalogue against the game's own texts, every
// English text laid out by the real renderer in its box, and the reader of catalogues.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/game_texts.h"
#include "frame/translation.h"
#include "menus/menu_texts.h"
#include "platform/audio/media_recording.h"
#include "platform/files/files.h"
#include "platform/files/text_codec.h"
#include "platform/host/headless_host.h"
#include "platform/language/catalogue.h"
#include "platform/message.h"
#include "platform/pictures/pictures.h"
#include "player_menu/menu.h"
#include "session/replay.h"
#include "support/test_game.h"
#include "text/dialogue.h"
#include "text/layout.h"
#include "text/text.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TestGame;
using testing_support::TestGameOptions;

std::shared_ptr<const platform::Catalogue> english() {
  static const auto catalogue = loadCatalogue(platform::GameFolder(GAME_DIR), "en");
  return catalogue;
}

// The codes of a marked-up text in order, and with `breaks` its line breaks: what a
// translation keeps. (A row of the message window may break where English reads best; the
// items of a list stay as many.)
std::string codes(std::string_view marked, bool breaks) {
  const std::vector<std::string> chars = platform::splitCodePoints(marked);
  std::string out;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (breaks && chars[i] == "#") out += "#";
    if (const std::size_t n = layout::codeLength(chars, i)) {
      for (std::size_t k = i; k < i + n && k < chars.size(); ++k) out += chars[k];
      i += n - 1;
    }
  }
  return out;
}

// A list is found by its characters, wherever the text was copied to (a compiler may keep a
// literal once per file).
TEST(Translations, AListsPlaceIsFoundFromACopyOfIt) {
  for (const menu_texts::MenuText& t : menu_texts::kAll) {
    const std::string copy(t.text);
    EXPECT_EQ(menu_texts::placeOf(copy), t.place);
  }
  EXPECT_EQ(menu_texts::placeOf("はい#いいえ"), "");
}

TEST(Translations, TheTemplateIsTheGamesOwnTexts) {
  const std::string file = testing_support::readFile(fs::path(SOURCE_DIR) / "po" / "dicepalace.pot");
  EXPECT_EQ(file, translationTemplate()) << "make it again: build/po-template > po/dicepalace.pot";
}

// A finished edition translates every text, keeps its codes, and holds nothing stale.
TEST(Translations, EnglishTranslatesEveryTextKeepingItsCodes) {
  const auto catalogue = english();
  ASSERT_TRUE(catalogue);
  std::vector<std::string> missing, codesChanged;
  std::set<std::pair<std::string, std::string>> known;
  for (const GameText& t : gameTexts()) {
    known.insert({t.context, t.japanese});
    const auto found = catalogue->find(t.context, t.japanese);
    if (!found) {
      missing.push_back(t.context + ": " + t.japanese);
      continue;
    }
    // The window's caption and the menu's words have no codes; every other text keeps its own.
    const bool list = t.room.kind == TextRoom::row;
    if (codes(*found, list) != codes(t.japanese, list)) codesChanged.push_back(t.context + ": " + std::string(*found));
    if (found->find("Ｃ") == std::string_view::npos && t.japanese.find("Ｃ") != std::string::npos)
      codesChanged.push_back(t.context + " lost its colour");
  }
  std::vector<std::string> stale;
  for (const auto& key : catalogue->keys())
    if (!known.contains(key)) stale.push_back(key.first + ": " + key.second);
  EXPECT_TRUE(missing.empty()) << "untranslated (or fuzzy):\n" << testing::PrintToString(missing);
  EXPECT_TRUE(codesChanged.empty()) << testing::PrintToString(codesChanged);
  EXPECT_TRUE(stale.empty()) << "in the catalogue but no text of the game's:\n" << testing::PrintToString(stale);
}

struct Ink {
  int right = -1, bottom = -1;
};

// How far the drawing reaches: the last column and row that are not black.
Ink inkOf(const platform::Surface& s) {
  Ink ink;
  for (int y = 0; y < s.height(); ++y)
    for (int x = 0; x < s.width(); ++x)
      if ((s.at(x, y) & 0xFFFFFF) != 0) {
        ink.right = std::max(ink.right, x);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

// Every English text in its box, in each of the three faces a player may choose: the message
// window's rows drawn by the renderer itself stay inside its four rows and its width, no word
// is wider than a row, no paragraph ends on one word alone when the row before could give it
// a companion, and each item of a list, each call-out and each line of the roll fits its row.
TEST(Translations, EveryEnglishTextFitsItsBoxInEveryFace) {
  const auto catalogue = english();
  ASSERT_TRUE(catalogue);
  for (int face = 0; face < 3; ++face) {
    TestGameOptions options;
    options.language = "en";
    options.fontChoice = face;
    TestGame t(std::move(options));
    GameState& g = t.g();
    ASSERT_TRUE(proportionalText(g));
    platform::SystemFonts& fonts = g.platform.fonts;
    const std::string faceName = latinFace(g);
    std::vector<std::string> faults;
    for (const GameText& text : gameTexts()) {
      const std::string shown = forFace(faceName, translate(catalogue.get(), text.context, text.japanese));
      const std::string where = "face " + std::to_string(face) + ", " + text.context + ": ";
      const int pixels = text.room.cell * kLatinPixels / 32;
      const layout::Measure measure = [&](std::string_view s) { return fonts.width(faceName, pixels, s); };
      if (text.room.kind == TextRoom::row) {
        std::string_view items = shown;
        while (true) {
          const std::string item(items.substr(0, items.find('#')));
          if (const int w = measure(layout::plain(item)); w > text.room.width)
            faults.push_back(where + "\"" + item + "\" takes " + std::to_string(w) + " of " +
                             std::to_string(text.room.width) + " pixels");
          if (items.find('#') == std::string_view::npos) break;
          items.remove_prefix(items.find('#') + 1);
        }
        continue;
      }
      if (text.room.kind != TextRoom::window) continue;
      const std::string row = shown + (text.room.arrow ? "Ｃ5↓" : "");
      clear(g.s.msgbx);
      Fprces(g, 0, 0, row, kSlotMessage);
      const Ink ink = inkOf(g.s.msgbx);
      if (ink.bottom >= 4 * kRowHeight) faults.push_back(where + "runs past the window's four rows");
      if (ink.right >= kTextBoxWidth) faults.push_back(where + "runs past the window's width");
      const int space = fonts.width(faceName, pixels, " ");
      const std::vector<layout::Row> rows = layout::wrap(row, text.room.width, space, measure);
      for (std::size_t r = 0; r < rows.size(); ++r) {
        if (layout::rowWidth(rows[r], space, measure) > text.room.width)
          faults.push_back(where + "a word wider than the window: " + rows[r].front().text);
        // One word alone closing a paragraph, though the row before has words to spare.
        const bool closes = r + 1 == rows.size() || layout::plain(rows[r].back().text).empty();
        if (closes && r > 0 && rows[r].size() == 1 && rows[r - 1].size() >= 3) {
          layout::Row pair{rows[r - 1].back(), rows[r].front()};
          pair[1].spaceBefore = true;
          if (layout::rowWidth(pair, space, measure) <= text.room.width)
            faults.push_back(where + "ends on a word alone: " + rows[r].front().text);
        }
      }
    }
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
  }
}

TEST(Layout, BreaksAtSpacesKeepsCodesWithTheirWordsAndNeverSplitsAWord) {
  // Every character 10 pixels wide, a space 5.
  const layout::Measure measure = [](std::string_view s) { return 10 * int(platform::splitCodePoints(s).size()); };
  auto text = [](const std::vector<layout::Row>& rows) {
    std::vector<std::string> out;
    for (const layout::Row& r : rows) {
      std::string line;
      for (const layout::Word& w : r) line += (line.empty() ? "" : w.spaceBefore ? " " : "|") + w.text;
      out.push_back(line);
    }
    return out;
  };
  struct Case {
    const char* what;
    std::string marked;
    int width;
    std::vector<std::string> rows;
  } cases[] = {
      {"fits", "ab cd", 100, {"ab cd"}},
      {"breaks at the space that overflows", "abc def ghi", 75, {"abc def", "ghi"}},
      {"a hash ends the row", "ab#cd ef", 100, {"ab", "cd ef"}},
      {"a word longer than a row has a row of its own, whole", "ab abcdefghijkl cd", 50, {"ab", "abcdefghijkl", "cd"}},
      {"codes go with the word after them and take no room", "Ｃ4abcd Ｓ0011efgh", 90, {"Ｃ4abcd Ｓ0011efgh"}},
      {"a last word alone takes a companion from the row before", "aa bb cc dd", 90, {"aa bb", "cc dd"}},
      {"wide characters break anywhere and need no spaces", "あいうえお", 30, {"あ|い|う", "え|お"}},
      {"an arrow stays on its word", "ab cd↓", 45, {"ab", "cd↓"}},
  };
  for (const Case& c : cases) EXPECT_EQ(text(layout::wrap(c.marked, c.width, 5, measure)), c.rows) << c.what;
}

// The game in English from its start: its texts and worded pictures in English; a language
// asked for while a row is shown takes over at the next row, never in the middle of one.
TEST(EnglishGame, ShowsItsTextsInEnglishAndSwitchesAtTheNextRow) {
  TestGameOptions options;
  options.language = "en";
  TestGame t(std::move(options));
  std::vector<std::string> rows;
  t.g().hooks.rowShown = [&rows](std::string_view row, std::string_view) { rows.emplace_back(row); };
  EXPECT_EQ(t.host.window.caption, std::string(translate(english().get(), "window caption", platform::kCaption)));
  // The English sheet of the menu is not the Japanese one.
  platform::Surface japaneseMenu;
  ASSERT_TRUE(platform::loadPicture(fs::path(GAME_DIR) / "charact" / "menu.qzg", japaneseMenu).empty());
  EXPECT_NE(frameFingerprint(t.g().s.Menu_M), frameFingerprint(japaneseMenu));

  // Through the notice, the title and the main menu's story mode to the opening's first row.
  int ticks = 0;
  ASSERT_TRUE(t.tickUntil(
      [&] {
        if (++ticks % 40 == 0) t.key(platform::VK_RETURN);
        return !rows.empty();
      },
      20000))
      << "the story reaches its first row";
  EXPECT_EQ(rows.back(), *english()->find("scene 0, row 0", dialogue::scene(kSceneOpening)[0]));

  const platform::Surface before = t.g().s.msgbx;
  t.game.changeSetting(platform::Handlers::Setting::language, 0);
  t.host.ticks(3);
  EXPECT_EQ(frameFingerprint(t.g().s.msgbx), frameFingerprint(before)) << "the row shown stays as it was";
  EXPECT_EQ(currentLanguage(t.g()), "en");
  const std::size_t shown = rows.size();
  ASSERT_TRUE(t.tickUntil([&] {
    if (rows.size() == shown) t.key(platform::VK_RETURN);
    return rows.size() > shown;
  }));
  EXPECT_EQ(rows.back(), dialogue::scene(kSceneOpening)[1]) << "the next row is the game's own";
  EXPECT_EQ(currentLanguage(t.g()), "ja");
  EXPECT_EQ(t.host.window.caption, platform::kCaption);
}

// The setup screen asks in English and writes the setting files byte for byte as in Japanese.
TEST(EnglishGame, SetupWritesTheSameSettingFiles) {
  std::map<std::string, std::string> fontFiles;
  for (const char* language : {"ja", "en"}) {
    TestGameOptions options;
    options.withSettings = false;
    options.language = language;
    TestGame t(std::move(options));
    ASSERT_EQ(t.g().selectScreen, kScreenSetupSpeed) << language;
    t.key(platform::VK_DOWN);
    t.key(platform::VK_RETURN);
    t.key(platform::VK_DOWN);
    t.key(platform::VK_DOWN);
    t.key(platform::VK_RETURN);
    EXPECT_EQ(t.folder.read("Speed"), testing_support::speedFile(1, 0, 0)) << language;
    fontFiles[language] = t.folder.read("fontcfg.txt");
  }
  EXPECT_NE(fontFiles["ja"].find("\r\n2\r\n"), std::string::npos) << "the third font chosen";
  EXPECT_EQ(fontFiles["en"], fontFiles["ja"]);
}

TEST(EnglishGame, AMissingCatalogueLeavesTheTextsJapaneseAndSaysSo) {
  TestGameOptions options;
  options.language = "en";
  options.start = false;
  TestGame t(std::move(options));
  fs::remove(t.folder.path() / "locale");
  testing::internal::CaptureStderr();
  t.host.start(t.game);
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(proportionalText(t.g()));
  EXPECT_NE(said.find("dicepalace.mo"), std::string::npos) << said;
  EXPECT_NE(said.find("the texts stay Japanese"), std::string::npos) << said;
}

// A start as the window makes one, the language chosen and then the menu around the game,
// with a damaged preferences file and a damaged catalogue: the start, the menu and the game
// each read one or both, and each fault is told once.
TEST(EnglishGame, AStartTellsEachDamagedFileOnce) {
  testing_support::TempGameFolder folder;
  folder.write("Speed", testing_support::speedFile(2, 0, 0));
  folder.write("fontcfg.txt", testing_support::fontFile(0));
  const fs::path config = folder.path() / "config";
  fs::create_directories(config);
  std::ofstream(config / kPreferencesFile, std::ios::binary) << "dicepalace-preferences 1\nmusic-volume=\x1b[31m\n";
  fs::remove(folder.path() / "locale");  // the game's own, linked
  const fs::path catalogue = folder.path() / "locale" / "en" / "LC_MESSAGES" / "dicepalace.mo";
  fs::create_directories(catalogue.parent_path());
  std::ofstream(catalogue, std::ios::binary) << "not a catalogue at all, but long enough";

  testing::internal::CaptureStderr();
  EXPECT_EQ(chosenLanguage(config, ""), "") << "the desktop's then";
  platform::HeadlessHost host(folder.path(),
                              std::make_unique<session::SessionMedia>(std::make_unique<platform::RecordingMedia>()));
  host.language = "en";
  session::Session session(host, static_cast<session::SessionMedia&>(host.media()), 20261213);
  player_menu::PlayerMenu menu(host, session, {config, folder.path() / "saves"});
  host.start(menu);
  host.ticks(60);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "dicepalace: " + (config / kPreferencesFile).string() +
                ": line 2: music-volume \"\\x1b[31m\" is not a whole number; using the defaults\n"
                "dicepalace: the translations \"" +
                catalogue.string() +
                "\" could not be read: not a compiled message catalogue; the texts stay Japanese\n");
  EXPECT_EQ(menu.preferences(), Preferences{});
  EXPECT_FALSE(proportionalText(session.game().state));
}

TEST(DesktopLanguage, IsReadAsGettextReadsIt) {
  struct Case {
    std::map<std::string, std::string> env;
    const char* language;
  } cases[] = {
      {{}, "ja"},
      {{{"LANG", "C"}}, "ja"},
      {{{"LANG", "C.UTF-8"}}, "ja"},
      {{{"LANG", "POSIX"}, {"LANGUAGE", "en"}}, "ja"},  // LANGUAGE is ignored in the C locale
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_GB"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}}, "en"},  // a language the game lacks plays English
      {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LC_MESSAGES", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "en_US.UTF-8"}, {"LANGUAGE", "ja:en"}}, "ja"},
      {{{"LANG", "ja_JP.UTF-8"}, {"LANGUAGE", "fr:en_GB"}}, "en"},
      {{{"LANG", "de_DE.UTF-8"}, {"LANGUAGE", "fr:de"}}, "en"},
      {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, "ja"},
  };
  for (const Case& c : cases) {
    const auto variable = [&c](const char* name) {
      const auto it = c.env.find(name);
      return it == c.env.end() ? std::string() : it->second;
    };
    EXPECT_EQ(platform::desktopLanguage(variable, kLanguages), c.language) << testing::PrintToString(c.env);
  }
}

TEST(Catalogue, ReadsWhatMsgfmtWritesInEitherByteOrder) {
  for (const char* file : {"small.mo", "small-big-endian.mo"}) {
    const std::string bytes = testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / file);
    std::string error;
    const auto c = platform::Catalogue::parse(bytes, &error);
    ASSERT_TRUE(c) << file << ": " << error;
    EXPECT_EQ(c->find("a", "x"), "y") << file;
    EXPECT_EQ(c->find("", "plain"), "z") << file;
    EXPECT_EQ(c->find("a", "plain"), std::nullopt) << file;
    EXPECT_EQ(c->find("b", "x"), std::nullopt) << file;
  }
  // An empty context is no context, and every key the catalogue lists it finds.
  const auto empty = platform::Catalogue::parse(
      testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "empty-context.mo"), nullptr);
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->find("", "e"), "f");
  for (const auto& [context, original] : empty->keys()) EXPECT_TRUE(empty->find(context, original)) << original;
}

// A catalogue as msgfmt lays one out (little-endian, no hash table) holding `entries` in
// order: each is the original as stored (context, "\x04", text) and its translation.
std::string compiledCatalogue(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string out;
  const auto word = [&out](std::size_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(char(v >> (8 * i) & 255));
  };
  const std::size_t n = entries.size(), tables = 28, strings = tables + 16 * n;
  for (std::size_t v : {std::size_t(0x950412de), std::size_t(0), n, tables, tables + 8 * n, std::size_t(0), strings})
    word(v);
  std::string text;
  const auto table = [&](bool translations) {
    for (const auto& entry : entries) {
      const std::string& s = translations ? entry.second : entry.first;
      word(s.size());
      word(strings + text.size());
      text += s;
      text.push_back('\0');
    }
  };
  table(false);
  table(true);
  return out + text;
}

// Whatever a catalogue holds, every key it lists is one the game can look up. A text that
// sits behind an empty context and itself starts with the context mark could never be asked
// for, so it is left out rather than listed.
TEST(Catalogue, ListsOnlyTextsItCanFind) {
  const std::string mark = "\x04";  // what stands between a context and its text
  const auto c = platform::Catalogue::parse(compiledCatalogue({{"plain", "z"},
                                                               {"a" + mark + "x", "y"},
                                                               {mark + "e", "f"},
                                                               {mark + mark + "hidden", "h"},
                                                               {"b" + mark + "x" + mark + "y", "w"}}),
                                            nullptr);
  ASSERT_TRUE(c);
  EXPECT_EQ(c->find("", "plain"), "z");
  EXPECT_EQ(c->find("a", "x"), "y");
  EXPECT_EQ(c->find("", "e"), "f");
  EXPECT_EQ(c->find("b", "x" + mark + "y"), "w");
  EXPECT_EQ(c->size(), 4U) << "the text behind the doubled mark is left out";
  for (const auto& [context, original] : c->keys()) EXPECT_TRUE(c->find(context, original)) << original;
}

TEST(Catalogue, RefusesDamageSayingWhy) {
  const std::string good = testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "small.mo");
  auto with = [&good](std::size_t at, std::uint32_t value) {
    std::string b = good;
    for (int i = 0; i < 4; ++i) b[at + std::size_t(i)] = char(value >> (8 * i) & 255);
    return b;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* why;
  } cases[] = {
      {"empty", "", "too short"},
      {"another file", "\x89PNG\r\n\x1a\nxxxxxxxxxxxxxxxxxxxxxxxx", "not a compiled message catalogue"},
      {"cut in its header", good.substr(0, 10), "header is cut short"},
      {"a newer format", with(4, 0x00020000), "format revision"},
      {"more texts than bytes", with(8, 0x10000000), "counts more texts"},
      {"a table past the end", with(12, 0x7FFFFFF0), "outside the file"},
      {"a text past the end", good.substr(0, good.size() - 8), "outside the file"},
      {"originals that are tails of one long text",
       testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "overlapping-originals.mo"),
       "originals overlap"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(platform::Catalogue::parse(c.bytes, &error).has_value()) << c.what;
    EXPECT_NE(error.find(c.why), std::string::npos) << c.what << ": " << error;
  }
}

// 256 rows whose translations all point at one 2 KB text: the catalogue holds that text once,
// where it lies in the file, however many rows name it.
TEST(Catalogue, RowsSharingATextShareTheFilesBytes) {
  std::string bytes =
      testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "shared-translation.mo");
  const std::size_t fileSize = bytes.size();
  std::string error;
  const auto c = platform::Catalogue::parse(std::move(bytes), &error);
  ASSERT_TRUE(c) << error;
  EXPECT_EQ(c->size(), 256U);
  const std::string_view file = c->bytes();
  EXPECT_EQ(file.size(), fileSize);
  std::set<const char*> places;
  for (int i = 0; i < 256; ++i) {
    const auto found = c->find("", "row " + std::to_string(i));
    ASSERT_TRUE(found) << i;
    EXPECT_EQ(found->size(), 2047U);
    EXPECT_TRUE(found->data() >= file.data() && found->data() + found->size() <= file.data() + file.size()) << i;
    places.insert(found->data());
  }
  EXPECT_EQ(places.size(), 1U) << "each row's translation is the one text in the file";
}

// A game folder of its own whose English catalogue a case makes.
struct CatalogueFolder {
  CatalogueFolder() {
    fs::remove(folder.path() / "locale");  // the game's own, linked
    fs::create_directories(file().parent_path());
  }
  fs::path file() const { return folder.path() / "locale" / "en" / "LC_MESSAGES" / "dicepalace.mo"; }
  void write(const std::string& bytes) const { std::ofstream(file(), std::ios::binary) << bytes; }
  testing_support::TempGameFolder folder;
};

// The player's menu and the game each read the player's language: a catalogue that cannot be
// read is told once, in one line naming the file and the failure.
TEST(Catalogue, ADamagedOneIsToldOnceThoughReadTwice) {
  const std::string small = testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "small.mo");
  struct Case {
    const char* what;
    std::function<void(const CatalogueFolder&)> make;
    std::string why;
  } cases[] = {
      {"missing", [](const CatalogueFolder&) {}, platform::systemReason(ENOENT).english},
      {"empty", [](const CatalogueFolder& f) { f.write(""); }, "the file is too short for a catalogue"},
      {"another file", [](const CatalogueFolder& f) { f.write("\x89PNG\r\n\x1a\nxxxxxxxxxxxxxxxxxxxxxxxx"); },
       "not a compiled message catalogue"},
      {"cut short", [&small](const CatalogueFolder& f) { f.write(small.substr(0, small.size() - 8)); },
       "a text lies outside the file"},
      {"overlapping originals",
       [](const CatalogueFolder& f) {
         f.write(testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" /
                                           "overlapping-originals.mo"));
       },
       "its originals overlap: together they are longer than the file"},
      {"a folder", [](const CatalogueFolder& f) { fs::create_directory(f.file()); }, "it is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const CatalogueFolder f;
    c.make(f);
    const platform::GameFolder folder(f.folder.path());
    testing::internal::CaptureStderr();
    const auto menu = loadCatalogue(folder, "en");
    const auto game = loadCatalogue(folder, "en");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "dicepalace: the translations \"" + f.file().string() +
                                                          "\" could not be read: " + c.why +
                                                          "; the texts stay Japanese\n");
    EXPECT_FALSE(menu || game);
  }
}

// Read again as it was, a catalogue is the one already read; changed, it is read anew, and a
// new fault is told again.
TEST(Catalogue, ReadAgainIsTheSameUntilTheFileChanges) {
  const CatalogueFolder f;
  const platform::GameFolder folder(f.folder.path());
  const std::string small = testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "small.mo");
  f.write(small);
  const auto first = loadCatalogue(folder, "en");
  ASSERT_TRUE(first);
  EXPECT_EQ(loadCatalogue(folder, "en"), first);
  f.write(testing_support::readFile(fs::path(SOURCE_DIR) / "fuzz/corpus/catalogue_fuzz" / "small-big-endian.mo"));
  const auto changed = loadCatalogue(folder, "en");
  ASSERT_TRUE(changed);
  EXPECT_NE(changed, first);
  EXPECT_EQ(changed->find("a", "x"), "y");

  testing::internal::CaptureStderr();
  f.write("");
  EXPECT_FALSE(loadCatalogue(folder, "en"));
  EXPECT_FALSE(loadCatalogue(folder, "en"));
  f.write(small.substr(0, 10));
  EXPECT_FALSE(loadCatalogue(folder, "en"));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 2) << said;
  EXPECT_NE(said.find("too short"), std::string::npos) << said;
  EXPECT_NE(said.find("header is cut short"), std::string::npos) << said;
}

}  // namespace
