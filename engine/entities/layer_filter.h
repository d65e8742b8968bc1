// The layers a run writes: a comma-separated list of patterns with "*" (any
// characters) and "?" (one character), a pattern that starts with "!"
// excluding. Layer names are compared without regard to case, as CAD
// programs compare them.
#ifndef TUBRAL_ENGINE_ENTITIES_LAYER_FILTER_H_
#define TUBRAL_ENGINE_ENTITIES_LAYER_FILTER_H_

#include <string>
#include <string_view>
#include <vector>

namespace tubral {

/// The Windows-1252 byte `c` with the case of its letter folded: ASCII
/// letters and the code page's letters (À..Þ and Š, Œ, Ž, Ÿ) become lower
/// case, every other byte stays.
char FoldCase(char c);

/// A list of layer patterns, held as the Windows-1252 bytes that layer
/// names have in a run.
class LayerFilter {
 public:
  /// Takes `patterns` in Windows-1252. Blanks around each pattern and
  /// empty patterns are dropped, so an empty or blank list lets every
  /// layer pass.
  explicit LayerFilter(std::string_view patterns = {});

  /// Whether the filter lets every layer pass: no patterns at all.
  bool PassesAll() const { return including_.empty() && excluding_.empty(); }

  /// Whether a record on `layer` is written: the layer matches an including
  /// pattern, or there is none, and no excluding one.
  bool Passes(std::string_view layer) const;

 private:
  std::vector<std::string> including_, excluding_;  // case folded
};

/// Whether `name` matches `pattern`, both case folded, "*" and "?"
/// standing for any characters and one. A character is one byte, or a
/// "\U+XXXX" (four digits) that stands for one the code page lacks.
bool MatchesLayerPattern(std::string_view pattern, std::string_view name);

}  // namespace tubral

#endif  // TUBRAL_ENGINE_ENTITIES_LAYER_FILTER_H_
