#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// A menu panel at the left edge of an area, over a half-transparent cover; a click anywhere
// slides it out, and a click on an item also reports the item's ID once the slide is over.
class VynSlideMenu : public juce::Component,
                     public juce::KeyListener
{
public:
    // The sliding panel: background, header band with the title, and the rows.
    class MenuPanel : public juce::Component
    {
    public:
        explicit MenuPanel (const juce::String& titleToShow);
        void paint (juce::Graphics& g) override;

        int itemHeight = 30;
        juce::Colour panelColour;
        juce::String title;
    };

    // Darkens the area behind the panel.
    class BackgroundCover : public juce::Component
    {
    public:
        void paint (juce::Graphics& g) override;
    };

    // A separator row, with an optional caption above its line.
    class MenuSeparator : public juce::Label
    {
    public:
        void paintOverChildren (juce::Graphics& g) override;

        juce::Colour lineColour;
    };

    // An item row with an optional shortcut text at its right.
    class MenuLabel : public juce::Label
    {
    public:
        void paintOverChildren (juce::Graphics& g) override;

        juce::String shortcut;
    };

    VynSlideMenu (const juce::String& title, int areaWidth, int areaHeight);
    ~VynSlideMenu() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    using juce::Component::keyPressed;

    void setMenuColour (juce::Colour c);
    void setItemHeight (int height, int spacingPercent);
    void setMenuSize (int width, int height);
    void Hide();

    // Rows built from the layout: a text starting with "-" makes a separator.
    void addItem (int itemId, const juce::String& text, const juce::String& shortcutText);

    juce::Colour getHighlightColour() const;

    std::function<void (int itemId)> onItemSelected;
    MenuPanel menuPanel;
    BackgroundCover cover;
    juce::OwnedArray<juce::Label> items;
    juce::Colour menuColour;
    juce::Rectangle<int> hiddenBounds;
    juce::Rectangle<int> shownBounds;
    int itemHeight = 30;
    int menuWidth = 200;
    int menuHeight = 0;
    int itemSpacing = 0;
    int animationTimeMs = 250;

    static constexpr const char* separatorComponentID = "-2";

private:
    // Declared last so that it goes first: no slide or fade outlives the parts it moves.
    juce::ComponentAnimator animator;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VynSlideMenu)
};
