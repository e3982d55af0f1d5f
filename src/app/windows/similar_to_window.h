#pragma once

// "Tessora : Ähnliche Farben": a colour typed or pasted in any notation the collection tool reads, or picked in the
// colour chooser; OK orders the entry list by closeness to it.
namespace app {

void openSimilarToWindow();

} // namespace app
