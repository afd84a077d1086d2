#pragma once

class QWidget;
class QToolButton;

namespace statement {

class FilterPanel;

// Connects every lookup button of the panel to its lookup.
void bindPanelLookups(FilterPanel& panel);

// The lookup button of a filter field (the field F3 opens it from); nullptr
// for a control without one.
QToolButton* lookupButtonOf(const FilterPanel& panel, const QWidget* field);

} // namespace statement
