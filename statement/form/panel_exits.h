#pragma once

namespace statement {

class FilterPanel;

// Binds the exit handler of every filter field of the panel: each refreshes
// the field's description label when the user leaves the field (and at the
// end of a lookup); the cost warehouse refuses to be left without a code.
void bindPanelExits(FilterPanel& panel);

} // namespace statement
