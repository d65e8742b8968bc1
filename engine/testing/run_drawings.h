// The drawings and settings that the tests of whole runs share: the
// entities section around a drawing's entities, the worked example of a
// line and a circle with its result list and output, and settings that
// choose one kind.
#ifndef TUBRAL_ENGINE_TESTING_RUN_DRAWINGS_H_
#define TUBRAL_ENGINE_TESTING_RUN_DRAWINGS_H_

#include <string>
#include <vector>

#include "engine/extraction.h"
#include "engine/testing/drawing_lines.h"

namespace tubral::testing {

inline const char kNothingFound[] =
    " Zeilen aus DXF-Datei gelesen. Keine auswertbaren Elemente gefunden !";

// The block label as the output file holds it: the ü is the single byte 0xFC.
inline const char kBlockLabel[] = "Blockeinf\xFC" "gepunkt";

inline const Lines kHead = {"  0", "SECTION", "  2", "ENTITIES"};
inline const Lines kTail = {"  0", "ENDSEC", "  0", "EOF"};

// An ENTITIES section holding `entities`, lines 1 to 4 before them.
inline Lines Section(const Lines& entities) { return Concat({kHead, entities, kTail}); }

inline std::string Padded(const Lines& entities) { return CrLf(Section(entities)); }

inline RunSettings AllOff() {
  RunSettings settings;
  settings.lines = settings.polylines = settings.circles = settings.arcs = false;
  settings.ellipses = settings.blocks = settings.points = settings.texts = false;
  return settings;
}

inline RunSettings Only(bool RunSettings::*flag) {
  RunSettings settings = AllOff();
  settings.*flag = true;
  return settings;
}

// The drawing that the description of the record format walks through: a
// line and a circle, 36 lines.
inline const Lines kWorkedExample = {
    "  0", "SECTION", "  2", "ENTITIES",
    "  0", "LINE", "  8", "0", " 10", "1.0", " 20", "2.0", " 30", "0.0",
    " 11", "4.0", " 21", "6.0", " 31", "0.0",
    "  0", "CIRCLE", "  8", "WALLS", " 10", "5.0", " 20", "5.0", " 30", "0.0", " 40", "2.5",
    "  0", "ENDSEC", "  0", "EOF"};

inline const std::vector<std::string> kWorkedExampleResult = {
    "Ergebnis :",
    "Zeile 4 gelesen: ENTITIES",
    "Zeile 6 gelesen: LINE",
    "Zeile 22 gelesen: CIRCLE",
    "Zeile 36 gelesen: EOF",
    "1 Kreismittelpunkte ausgegeben.",
    "2 Linienpunkte ausgegeben.",
};

inline std::string Blanks(size_t n) { return std::string(n, ' '); }

inline const std::string kWorkedExampleOutput =
    Blanks(8) + "Linienanfang" + " " + Blanks(19) + "0" + " " + Blanks(11) + "1.000" + " " +
    Blanks(11) + "2.000" + " " + Blanks(7) + "0.000" + " " + "\r\n" +
    Blanks(10) + "Linienende" + " " + Blanks(19) + "0" + " " + Blanks(11) + "4.000" + " " +
    Blanks(11) + "6.000" + " " + Blanks(7) + "0.000" + " " + "\r\n" +
    Blanks(8) + "Kreiszentrum" + " " + Blanks(15) + "WALLS" + " " + Blanks(11) + "5.000" + " " +
    Blanks(11) + "5.000" + " " + Blanks(7) + "0.000" + " " + "\r\n";

}  // namespace tubral::testing

#endif  // TUBRAL_ENGINE_TESTING_RUN_DRAWINGS_H_
