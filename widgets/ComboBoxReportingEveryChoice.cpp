#include "widgets/ComboBoxReportingEveryChoice.h"
#include "widgets/CallbackCopy.h"

void ComboBoxReportingEveryChoice::showPopup()
{
    // The framework selects the chosen item, which changes nothing when it is the one shown;
    // that item's own action reports it then. The list is copied into the menu as it opens,
    // so the action goes with it.
    const int shown = getSelectedId();
    for (juce::PopupMenu::MenuItemIterator items (*getRootMenu(), true); items.next();)
    {
        auto& item = items.getItem();
        item.action = nullptr;
        if (shown != 0 && item.itemID == shown)
            item.action = [self = juce::Component::SafePointer<ComboBoxReportingEveryChoice> (this)]
            {
                if (self != nullptr)
                    callCopyOf (self->onChosenAgain);
            };
    }
    juce::ComboBox::showPopup();
}
