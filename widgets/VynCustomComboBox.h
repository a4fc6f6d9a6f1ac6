#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The kit's own drop-down list box: the closed box shows the selected item's text; a
// click rolls a list of rows out of the box, inside the box's parent.
class VynCustomComboBox : public juce::Component,
                          public juce::KeyListener,
                          public juce::FocusChangeListener
{
public:
    // One row of the list.
    class ClickableLabel : public juce::Label
    {
    public:
        ClickableLabel (const juce::String& text, int itemId);
        ~ClickableLabel() override;

        void mouseUp (const juce::MouseEvent& e) override;

        int itemId;
        bool isSelected = false;
        std::function<void (int)> onClick;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClickableLabel)
    };

    // Holds the rows and draws the dot beside the selected one.
    class ListContainerComponent : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;

        // Top of the selection dot; 0 or less draws none.
        int selectedMarkY = 0;
    };

    // The list's viewport: an outline and scroll hints instead of scroll bars.
    class ViweportWithOverlay : public juce::Viewport
    {
    public:
        void paintOverChildren (juce::Graphics& g) override;
    };

    VynCustomComboBox (int animationTimeMs, bool drawArrow);
    ~VynCustomComboBox() override;

    void addItem (const juce::String& text, int itemId, bool enabled, juce::Colour colour);
    // Removes and deletes every item; the selected ID and text stay.
    void clear();
    // Selects without calling onChange.
    void setSelectedId (int id);
    void setFont (const juce::Font& newFont);
    void Show();
    // Rolls the list up into the box; on a box that is not showing the list closes at once.
    void Hide();

    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;
    void colourChanged() override;
    using juce::Component::keyPressed;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    void globalFocusChanged (juce::Component* focusedComponent) override;

    std::function<void()> onChange;
    bool isOpen = false;
    bool openedAbove = false;
    bool forceOpenBelow = false;
    ListContainerComponent listContainer;
    ViweportWithOverlay listViewport;
    int selectedId = 0;
    juce::OwnedArray<ClickableLabel> items;
    juce::Font font;
    int animationTimeMs;
    bool drawArrow;
    int itemHeight = 0;
    int itemWidth = 0;
    juce::String selectedText;

private:
    using Self = juce::Component::SafePointer<VynCustomComboBox>;

    int rowHeight() const;
    int listWidth() const;
    int firstSelectedIndex() const;
    bool isPartOfList (const juce::Component* component) const;
    void selectByClick (int id);
    // The delayed end of a roll-out or roll-up; only the latest one runs.
    void afterAnimation (std::function<void (VynCustomComboBox&)> step);
    void listenToParent (bool shouldListen);
    // The end of a roll-up: the list leaves the parent, which the box stops listening to.
    void removeList();

    // The parent whose mouse events the open box receives; kept so that the registration
    // is undone on that parent even if the box moved.
    juce::Component::SafePointer<juce::Component> listenedParent;
    int animationGeneration = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynCustomComboBox)
};
