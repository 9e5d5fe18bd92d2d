#!/usr/bin/env python3
"""The content check on small planted trees, with the build's own datacheck, texc and stringtablec making and
reading real files: a complete tree passes; a name taken out (a file, a key, a screen child), a damaged file,
a code literal on no list, a format rule broken and an achievement or item that play cannot win each fail and are named with what asks for them; pending
names are reported as pending.

    check_content_tests.py DATACHECK   (texc and stringtablec are taken from DATACHECK's folder)"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-content")
DATACHECK = None

SVG = '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4" height="4" fill="#F80"/></svg>'
TABLE = ('<?xml version="1.0" encoding="utf-8"?>\n<stringtable name="PulpstrikeMoxyInGales" languages="english_us">\n'
         '%s</stringtable>\n')
FRUIT_LIST = '<fruitInfoFile><FruitInfo name="plum" modelName="none"/></fruitInfoFile>'
ITEM_LIST = ('<itemManagerFile><item name="gb_dusk" type="BACKGROUND" title="GEN_OK" texture="gb_dusk"/>'
             '<item name="blade_x" type="SLASH_MODIFIER" title="ITEM_X" texture="blade_x"><slashModInfo texture="blades/x">'
             '<swipeSounds loop="x-lp"><sound>x-1</sound></swipeSounds></slashModInfo></item></itemManagerFile>')

SOURCES = {
    "game/title.cpp": 'void A()\n{\n    LoadLocalizedTexture(m_texture, "titleBG.tex");\n'
                      '    Load("xml/FruitList.xml");\n    Load("sound/%s.ogg");\n'
                      '    GetLocalisedString("GEN_OK");\n}\n',
    "engine/ui/debugger.cpp": '// "textures/only/in/a/comment.tex"\nconst char* k = "xml/componentdebuggersettings.xml";\n'
                              '/* "models/in/a/block.binmodel"\n */\n',
    "game/blade.h": 'inline constexpr const char* kBladeTexture = "effects/blade.tex";\n',
    "tests/game/ignored.cpp": 'const char* t = "textures/test/only.tex";\n',
}
LISTS = {
    "files": "# data files\ntextures/titleBG.tex\nxml/FruitList.xml\ntextures/effects/blade.tex\n",
    "keys": "GEN_OK\n",
    "screens": "",
    "emitters": "",
    "components": "",
    "pending": "",
}


def tool(name):
    return os.path.join(os.path.dirname(DATACHECK), name)


class Tree:
    """A source tree (ROOT) with lists under tests/data/ and a built data folder (ROOT/build)."""

    def __init__(self, root):
        self.root = root
        self.data = os.path.join(root, "build")
        self.sources = dict(SOURCES)
        self.lists = dict(LISTS)
        self.keys = ["GEN_OK"]

    def write(self, rel, text):
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as handle:
            handle.write(text)
        return path

    def texture(self, rel, svg=SVG):
        source = self.write("svg/" + os.path.basename(rel) + ".svg", svg)
        output = os.path.join(self.data, rel)
        os.makedirs(os.path.dirname(output), exist_ok=True)
        subprocess.run([tool("texc"), "--pot", source, output], check=True, capture_output=True)

    def plant(self):
        for rel, text in self.sources.items():
            self.write(rel, text)
        for kind, text in self.lists.items():
            self.write("tests/data/%s.txt" % kind, text)
        self.texture("textures/titlebg.tex")
        self.texture("textures/effects/blade.tex")
        self.write("build/xml/fruitlist.xml", "<fruitlist/>")
        entries = "".join('<string key="%s"><text lang="english_us">%s</text></string>\n' % (k, k) for k in self.keys)
        table = self.write("data/stringtables/PulpstrikeMoxyInGales.xml", TABLE % entries)
        self.write("data/PROVENANCE.txt", "PROVENANCE.txt  this list.\nstringtables/*.xml  written by hand.\n"
                                          "textures/**  drawn by hand.\nxml/*.xml  written by hand.\n")
        os.makedirs(os.path.join(self.data, "stringtables"), exist_ok=True)
        subprocess.run([tool("stringtablec"), table, "-o", os.path.join(self.data, "stringtables")], check=True,
                       capture_output=True)
        return self

    def run(self):
        result = subprocess.run([sys.executable, SCRIPT, "--root", self.root, "--data", self.data, "--datacheck",
                                 DATACHECK], capture_output=True, text=True)
        return result.returncode, result.stdout + result.stderr


class CheckContentTests(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp()
        self.tree = Tree(self.folder)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def test_a_complete_tree_passes_whatever_the_case_of_its_files(self):
        code, output = self.tree.plant().run()
        self.assertEqual(code, 0, output)
        self.assertIn("0 pending", output)

    def test_a_name_taken_out_of_the_build_fails_and_is_named_with_what_asks_for_it(self):
        tree = self.tree.plant()
        os.remove(os.path.join(tree.data, "textures/effects/blade.tex"))
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("missing textures/effects/blade.tex: missing (asked for by tests/data/files.txt)", output)
        self.assertIn("1 problems", output)

    def test_a_key_dropped_from_the_table_fails(self):
        self.tree.lists["keys"] = "GEN_OK\nGEN_CANCEL\n"
        code, output = self.tree.plant().run()
        self.assertEqual(code, 1, output)
        self.assertIn("broken key:GEN_CANCEL: a string key not in PulpstrikeMoxyInGales_english_us.str", output)

    def test_a_file_the_engine_does_not_read_is_broken(self):
        tree = self.tree.plant()
        cases = {"textures/titlebg.tex": b"TEX\x01 cut short", "xml/fruitlist.xml": b"<fruitlist>"}
        for rel, data in cases.items():
            with open(os.path.join(tree.data, rel), "wb") as handle:
                handle.write(data)
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("broken textures/titleBG.tex: not a texture the engine reads", output)
        self.assertIn("broken xml/FruitList.xml: not a well-formed XML document", output)

    def test_a_texture_that_is_not_a_power_of_two_is_broken(self):
        tree = self.tree.plant()
        source = tree.write("svg/odd.svg", SVG.replace("0 0 4 4", "0 0 5 4"))
        subprocess.run([tool("texc"), source, os.path.join(tree.data, "textures/titlebg.tex")], check=True)
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("a texture of 5 x 4, not a power of two each way", output)

    def test_a_literal_of_the_code_on_no_list_fails_with_where_it_is(self):
        self.tree.sources["game/more.cpp"] = ('const char* a = "textures/hud/gone.tex";\n'
                                              'const char* b = GetLocalisedString("MENU_PLAY");\n')
        code, output = self.tree.plant().run()
        self.assertEqual(code, 1, output)
        self.assertIn("unlisted textures/hud/gone.tex: named at game/more.cpp:1", output)
        self.assertIn("unlisted MENU_PLAY: named at game/more.cpp:2 but on no list (add it to tests/data/keys.txt)",
                      output)
        for ignored in ("comment", "block", "componentdebuggersettings", "test/only"):
            self.assertNotIn(ignored, output)

    def test_pending_names_are_reported_as_pending_and_must_come_off_once_built(self):
        self.tree.sources["game/more.cpp"] = 'const char* a = "textures/hud/later.tex";\n'
        self.tree.lists["pending"] = "textures/hud/later.tex  # the shop is not built yet\n"
        tree = self.tree.plant()
        code, output = tree.run()
        self.assertEqual(code, 0, output)
        self.assertIn("pending textures/hud/later.tex (not yet built: the shop is not built yet)", output)
        self.assertIn("1 pending", output)
        tree.texture("textures/hud/later.tex")
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("built textures/hud/later.tex: on tests/data/pending.txt", output)

    def test_names_derived_from_the_fruit_and_item_lists_are_checked(self):
        tree = self.tree.plant()
        tree.write("data/xml/fruitlist.xml", FRUIT_LIST)
        tree.write("data/xml/itemList.xml", ITEM_LIST)
        tree.texture("textures/shop_n_dojo/gb_dusk.tex")
        tree.texture("textures/gb_dusk.tex")
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        for name in ("models/Fruit/none_n_piece_1.binmodel", "models/Fruit/none_single.binmodel",
                     "textures/hud/hud_plum.tex", "textures/results_screen/zen_plum.tex", "sound/Impact-Plum.ogg"):
            self.assertIn("missing %s: missing (asked for by xml/fruitlist.xml: plum)" % name, output)
        self.assertIn("missing emitter plum", output)
        self.assertIn("missing textures/gb_dusk1.tex: missing (asked for by xml/itemList.xml: gb_dusk)", output)
        self.assertNotIn("textures/gb_dusk.tex", output)
        for name in ("textures/shop_n_dojo/blade_x.tex", "textures/blades/x.tex", "sound/x-1.ogg", "sound/x-lp.ogg",
                     "key:ITEM_X"):
            self.assertIn("%s: " % name, output)
            self.assertIn("(asked for by xml/itemList.xml: blade_x)", output)

    def test_every_achievement_and_item_must_be_won_by_play(self):
        self.tree.sources["game/results.cpp"] = (
            'static constexpr const char* kLives = "chapter_lives";\n'
            'void Count()\n{\n    save->AddStat("games", s_gamesId, 1,\n                  true, true);\n'
            '    achievements.ReportValue(3, Vellum::HashStringNoCase(kLives));\n'
            '    achievements.CheckSpecific(1, id);\n    achievements.CheckConsecutive(2, id);\n'
            '    achievements.CheckBonus(id);\n    const int played = save->GetStat("played");\n}\n')
        self.tree.sources["game/save/achievementmanager_checks.cpp"] = "void A()\n{\n    m.CheckCombo(3, f);\n}\n"
        self.tree.keys.append("UNLOCK_DUSK")
        won = ('<achievement id="01_five" type="SPECIFIC" total="5" specific_type="games"/>'
               '<achievement id="02_lives" type="SPECIFIC" total="3" specific_type="chapter_lives"/>'
               '<achievement id="gb_dusk" type="CONSECUTIVE" total="3" specific_type="plum"/>'
               '<achievement id="03_bonus" type="BONUS_ACHIEVED" specific_type="perfect"/>')
        items = ('<itemManagerFile><item name="gb_game" type="BACKGROUND" title="GEN_OK"/>'
                 '<item name="gb_dusk" type="BACKGROUND" title="GEN_OK"><requirements>UNLOCK_DUSK</requirements>'
                 '</item>%s</itemManagerFile>')
        tree = self.tree.plant()
        tree.write("data/xml/fruitlist.xml", FRUIT_LIST)
        tree.write("data/xml/bonusAwards.xml", '<bonusAwardsFile><bonusType total="dropped">'
                                               '<bonus equals="0" achievement="perfect"/></bonusType></bonusAwardsFile>')

        def run(achievements, more_items=""):
            tree.write("data/xml/achievementList.xml", "<achievementManagerFile>%s</achievementManagerFile>"
                       % achievements)
            tree.write("data/xml/itemList.xml", items % more_items)
            return tree.run()

        # The plum's own files are not planted: only the unlock rules' lines count here.
        unlock_lines = ("unreachable ", "clashing ", "selling ")
        code, output = run(won)
        for line in unlock_lines:
            self.assertNotIn(line, output)
        cases = [
            ('<achievement id="04_ten" type="SPECIFIC" total="10" specific_type="Games"/>',
             "clashing achievement xml/achievementList.xml: 04_ten: 01_five already waits for SPECIFIC games"),
            ('<achievement id="05_played" type="SPECIFIC" total="10" specific_type="played"/>',
             "unreachable achievement xml/achievementList.xml: 05_played: nothing in play counts the statistic "
             "'played'"),
            ('<achievement id="06_end" type="END_SCORE" total="100"/>',
             "unreachable achievement xml/achievementList.xml: 06_end: nothing in play checks END_SCORE"),
            ('<achievement id="07_combo" type="COMBO" total="3"/>',
             "unreachable achievement xml/achievementList.xml: 07_combo: nothing in play checks COMBO"),
            ('<achievement id="08_kiwi" type="CONSECUTIVE" total="3" specific_type="kiwi"/>',
             "'kiwi' is no fruit type of xml/fruitlist.xml"),
            ('<achievement id="09_frenzy" type="BONUS_ACHIEVED" specific_type="frenzy"/>',
             "no bonus of xml/bonusAwards.xml grants 'frenzy'"),
        ]
        for planted, problem in cases:
            with self.subTest(planted=planted):
                code, output = run(won + planted)
                self.assertEqual(code, 1, output)
                self.assertIn(problem, output)
                self.assertEqual(sum(output.count(line) for line in unlock_lines), 1, output)
        code, output = run(won.replace('specific_type="plum"', 'specific_type="kiwi"'))
        self.assertIn("unreachable item xml/itemList.xml: gb_dusk: no achievement that play can unlock", output)
        self.assertNotIn("unreachable item xml/itemList.xml: gb_game", output)
        code, output = run(won, '<item name="gb_tide" type="BACKGROUND" title="GEN_OK"/>')
        self.assertIn("unreachable item xml/itemList.xml: gb_tide: no achievement that play can unlock", output)
        entries = "".join('<string key="%s"><text lang="english_us">%s</text></string>\n' % (k, k) for k in tree.keys)
        tree.write("data/stringtables/PulpstrikeMoxyInGales.xml", TABLE % entries.replace(
            ">UNLOCK_DUSK<", ">Unlock with Dusk, or buy it.<"))
        code, output = run(won)
        self.assertIn("selling text UNLOCK_DUSK (english_us, item gb_dusk)", output)

    def test_format_rules_of_the_sources_and_outputs(self):
        tree = self.tree.plant()
        tree.write("data/textures/curve.svg", '<svg xmlns="http://www.w3.org/2000/svg"><path d="M0 0 S 1 1 2 2"/>'
                                              '<text>hi</text></svg>')
        shutil.copy(os.path.join(tree.data, "textures/titlebg.tex"), os.path.join(tree.data, "textures/TitleBG.tex"))
        os.makedirs(os.path.join(tree.data, "fontstruetype"))
        for name in ("plain.ttf", "licensed.ttf"):
            with open(os.path.join(tree.data, "fontstruetype", name), "wb") as handle:
                handle.write(b"\x00\x01\x00\x00" + bytes(12))
        tree.write("build/fontstruetype/licensed.copyright", "Copyright: the font's makers\n")
        tree.write("data/ui/screens/facts.xml",
                   '<screen Id="facts"><component type="ComponentText" Id="smeared">'
                   '<property name="colour" value="43,49,80,255"/><property name="strokeSize" value="2"/>'
                   '<property name="strokeColour" value="43,49,80,200"/></component>'
                   '<component type="ComponentText" Id="outlined">'
                   '<property name="colour" value="43,49,80,255"/><property name="strokeSize" value="2"/>'
                   '<property name="strokeColour" value="244,237,224,255"/></component>'
                   '<component type="ComponentText" Id="plain">'
                   '<property name="colour" value="43,49,80,255"/><property name="strokeSize" value="0"/>'
                   '<property name="strokeColour" value="43,49,80,255"/></component></screen>')
        tree.write("data/textures/wide.svg", '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 64" '
                                             'width="128" height="64"><rect width="128" height="64"/></svg>')
        toggle = ('<component type="ComponentButtonToggle" Id="%s"><property name="width" value="%d"/>'
                  '<property name="height" value="30"/><component type="ComponentWindow" Id="enabledTexture">'
                  '<property name="texture" value="textures/wide.tex"/></component></component>')
        tree.write("data/ui/screens/toggles.xml",
                   '<screen Id="toggles">' + toggle % ("squeezed", 30) + toggle % ("wide", 60) + '</screen>')
        panel = ('<component type="ComponentVisual" Id="%s"><component type="ComponentQuad" Id="card">%s</component>'
                 '<component type="ComponentFruit" Id="fruit"/></component>')
        tree.write("data/ui/screens/panels.xml",
                   '<screen Id="panels">' + panel % ("hiding", "") +
                   panel % ("between", '<property name="layer" value="99"/>') + '</screen>')
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("broken data/ui/screens/toggles.xml: squeezed draws textures/wide.tex (2.00 wide for its "
                      "height) as its enabledTexture, 1.00 wide for its height: squeezed", output)
        self.assertNotIn("toggles.xml: wide", output)
        self.assertIn("broken data/ui/screens/panels.xml: hiding.card lies on layer 0 beside a menu fruit", output)
        self.assertNotIn("between.card", output)
        self.assertIn("broken data/textures/curve.svg: a path with S or T commands", output)
        self.assertIn("broken data/textures/curve.svg: an SVG element the renderer does not draw: <text>", output)
        self.assertIn("broken textures/titlebg.tex: differs only in case from textures/TitleBG.tex", output)
        self.assertIn("missing fontstruetype/plain.copyright: the font fontstruetype/plain.ttf ships without", output)
        self.assertNotIn("licensed", output)
        self.assertIn("broken data/ui/screens/facts.xml: smeared is outlined in its own fill colour", output)
        self.assertNotIn("outlined is", output)
        self.assertNotIn("plain is", output)

    def build_data_with_own_table(self):
        """A data folder of the build's screens, project and fonts, its string tables left to the test."""
        data = os.path.join(self.folder, "data")
        os.makedirs(os.path.join(data, "stringtables"))
        build = os.path.dirname(DATACHECK)
        for entry in ("xml", "ui", "fonts", "fontstruetype"):
            os.symlink(os.path.join(build, entry), os.path.join(data, entry))
        return data

    def test_screen_parts_resolve_on_the_built_screen_through_the_ui_manager(self):
        # The build's own main screen, with a child it has and one taken out, and an animation it lacks.
        names = self.tree.write("parts.txt", "screen:mainscreen title\tgood\nscreen:mainscreen gone\tchild\n"
                                             "screen:mainscreen . animation:nothere\tanimation\n")
        result = subprocess.run([DATACHECK, "--data", os.path.dirname(DATACHECK), names], capture_output=True,
                                text=True)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        self.assertNotIn("good", result.stdout)
        self.assertIn("broken screen:mainscreen gone: the screen mainscreen has no component gone (asked for by child)",
                      result.stdout)
        self.assertIn("the component has no animation nothere (asked for by animation)", result.stdout)

    def check_translation(self, cases, places):
        """datacheck's output on the build's own data and fonts with a planted two-language table of cases (key,
        US English, French) and the places file text places."""
        data = self.build_data_with_own_table()
        entries = "".join('<string key="%s"><text lang="english_us">%s</text><text lang="french">%s</text></string>\n'
                          % case for case in cases)
        table = self.tree.write("table.xml", TABLE.replace('"english_us"', '"english_us,french"') % entries)
        subprocess.run([tool("stringtablec"), table, "-o", os.path.join(data, "stringtables")], check=True,
                       capture_output=True)
        places = self.tree.write("places.txt", places)
        fonts = "fontstruetype/bronic.ttf fontstruetype/miserable.ttf fonts/hudfont.fnt 1.0"
        names = self.tree.write("names.txt", "texts:english_us %s\tus\ntexts:french %s\tfr\n" % (fonts, fonts))
        result = subprocess.run([DATACHECK, "--data", data, "--places", places, names], capture_output=True,
                                text=True)
        output = result.stdout
        self.assertEqual(result.returncode, 1, output + result.stderr)
        self.assertNotIn("texts:english_us", output)
        return output

    def test_a_translation_must_keep_its_placeholders_glyphs_and_box(self):
        # Each fault of a translation is named with its key and the reason; the English and the sound French
        # texts (placeholders reordered among them) pass.
        cases = [("GEN_OK", "OK", "OK"), ("LEFT_OUT", "Gone", ""), ("COUNT", "Slice %d fruit", "Coupe des fruits"),
                 ("EXTRA", "{0} of {1}", "{0} sur {1} et {2}"),
                 ("SWAPPED", "{0} of {1}", "{1} : {0}"), ("SNOW", "Snow", "Neige \u2603"),
                 ("LONG", "Go", "Allez, allez, encore une fois et encore"), ("SHORT", "Go", "Va"),
                 ("VOWELLED", "Challenge", "\u062a\u062d\u062f\u064d\u0651")]
        output = self.check_translation(cases, "# a note\nLONG\tbox text 14 60 20 1\nSHORT\tbox text 14 60 20 1\n")
        self.assertIn("LEFT_OUT has no text", output)
        self.assertIn("COUNT has the placeholders none where the English has %d", output)
        self.assertIn("EXTRA has the placeholders {0} {1} {2} where the English has {0} {1}", output)
        self.assertIn("U+2603 is missing from fontstruetype/bronic.ttf and fonts/hudfont.fnt (SNOW)", output)
        self.assertIn("LONG does not fit its place (places:2 box): 3 lines where 1 fit", output)
        self.assertIn("VOWELLED has the Arabic mark U+064D, drawn beside its letter", output)
        for sound in ("GEN_OK", "SWAPPED", "SHORT"):
            self.assertNotIn(sound, output)

    def test_a_screen_kept_apart_names_each_pair_of_its_shown_parts_that_overlap(self):
        # The build's extras page: with one network panel put away nothing overlaps; with both shown, the two
        # panels lie on each other and each pair is named; a path the screen lacks is an error of the place.
        data = self.build_data_with_own_table()
        entries = "".join('<string key="%s"><text lang="english_us">%s</text></string>\n' % case
                          for case in (("UI_ABOUT", "About"), ("UI_NETWORK_1", "Friends"), ("UI_NETWORK_2", "Rivals")))
        table = self.tree.write("table.xml", TABLE % entries)
        subprocess.run([tool("stringtablec"), table, "-o", os.path.join(data, "stringtables")], check=True,
                       capture_output=True)
        places = self.tree.write("places.txt", "\tapart extras backgroundControl.gamecenter\n\tapart extras\n"
                                               "\tapart extras backgroundControl.nothere\n")
        fonts = "fontstruetype/bronic.ttf fontstruetype/miserable.ttf fonts/hudfont.fnt 1.0"
        names = self.tree.write("names.txt", "texts:english_us %s\tus\n" % fonts)
        result = subprocess.run([DATACHECK, "--data", data, "--places", places, names], capture_output=True,
                                text=True)
        output = result.stdout
        self.assertEqual(result.returncode, 1, output + result.stderr)
        self.assertNotIn("(places:1)", output)
        self.assertRegex(output, r"extras \.extras\.backgroundControl\.openfeint\.card \(268, 78\)-\(464, 218\) overlaps "
                                 r"\.extras\.backgroundControl\.gamecenter\.card \(268, 78\)-\(464, 218\) \(places:2\)")
        self.assertIn("overlaps .extras.backgroundControl.gamecenter.name", output)
        self.assertIn("the screen extras has no component backgroundControl.nothere (places:3)", output)

    def test_a_text_whose_ink_passes_the_top_or_bottom_of_its_box_does_not_fit(self):
        # The main screen's "new" badge: 24 high for 16-pixel text with a stroke of 2, one line that fits it
        # by the line height. A tall Vietnamese capital reaches above the box, a k with a comma below hangs
        # below it (both cut where the box clips); "Neuf" sits inside.
        cases = [("BADGE_HIGH", "New", "\u1ec2"), ("BADGE_LOW", "New", "\u0137"), ("BADGE_SOUND", "New", "Neuf")]
        output = self.check_translation(cases, "BADGE_*\tscreen mainscreen backgroundControl.new\n")
        self.assertIn("BADGE_HIGH does not fit its place (places:1 screen mainscreen backgroundControl.new): its ink "
                      "passes the top of its box 24 high", output)
        self.assertIn("BADGE_LOW does not fit its place (places:1 screen mainscreen backgroundControl.new): its ink "
                      "passes the bottom of its box 24 high", output)
        self.assertNotIn("BADGE_SOUND", output)

    def test_lines_of_one_text_whose_letters_lie_on_each_other_do_not_fit(self):
        # One French text wrapped into three lines of a code-made box: with 12 pixels taken off the line step
        # each line's letters sit in the next one's, which fails however well the block fits its box; with
        # the box's own step they stand apart.
        text = "Coupe les fruits vite"
        cases = [("STACKED", "Go", text), ("SPREAD", "Go", text)]
        output = self.check_translation(cases, "STACKED\tbox text 14 60 80 4 -12\nSPREAD\tbox text 14 60 80 4\n")
        self.assertRegex(output, r"STACKED does not fit its place \(places:1 box\): the ink of its lines 1 and 2 lies "
                                 r"on each other \(\d+ pixels\)")
        self.assertNotIn("SPREAD", output)

    def test_every_file_under_data_must_be_on_the_provenance_list(self):
        tree = self.tree.plant()
        tree.write("data/PROVENANCE.txt", "PROVENANCE.txt  this list.\ntextures/a.svg, b.svg  drawn by hand.\n"
                                          "stringtables/*.xml  written by hand.\n")
        for rel in ("data/textures/a.svg", "data/textures/b.svg", "data/textures/c.svg"):
            tree.write(rel, SVG)
        code, output = tree.run()
        self.assertEqual(code, 1, output)
        self.assertIn("unlisted data/textures/c.svg: on no entry of data/PROVENANCE.txt", output)
        self.assertEqual(output.count("PROVENANCE.txt ("), 1, output)

    def test_no_data_folder_is_an_error_not_a_pass(self):
        self.tree.data = os.path.join(self.folder, "nowhere")
        code, output = self.tree.run()
        self.assertEqual(code, 2, output)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: check_content_tests.py DATACHECK")
    DATACHECK = os.path.abspath(sys.argv.pop(1))
    unittest.main()
