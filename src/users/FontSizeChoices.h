#pragma once

// The font size lists of the user options by position: the tree's "Small",
// "Medium", "Large" (codes 1 to 3) and the detail pane's "XSmall", "Small",
// "Medium", "Large" (codes 1 to 4). A code outside a list shows as "Small".
namespace FontSizeChoices {

int navigationIndex(float code);
int detailIndex(float code);
float navigationCode(int index);
float detailCode(int index);

} // namespace FontSizeChoices
