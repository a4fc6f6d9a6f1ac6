#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "widgets/ComponentTreeFollower.h"
#include "widgets/HeldKeys.h"

#include <memory>
#include <unordered_set>

// Where the keyboard focus may rest in a window whose controls the mouse works, and where a
// key may act. JUCE's buttons click on Return, a combo box opens on it and a list acts on its
// selected row: a control that kept the focus after a click, or was handed it when a dialog or
// form closed, took a Return typed much later (for a dialog, a form, or nothing at all) as a
// click of its own. A text field did the same with a Return meant for a dialog.
//
// So no control the mouse works takes the focus: no button (toggles and tabs are buttons too),
// combo box, list, label (a list's cells; one that edits hands the focus to its editor) or
// viewport (the slide selectors, the scrolling pages and lists). That holds for every
// component below the root, there now or added later.
//
// A text entry keeps the keyboard only while the user aims at it: from a click into it or a
// key typed into it (or, for an entry that opens to be typed into, from the click that opened
// it) until a click elsewhere. A click on anything outside the entry and its form (a component
// that is a keyboard focus container) takes the keyboard to the root, which must want the
// focus and swallow what it is not meant for. The focus that moves on (what held it was hidden
// or went away) goes back only to the entry aimed at, else to the root; a form given the focus
// still hands it to its first entry, but when a dialog of the window closes, or when the
// keyboard comes back from another window (another application's, an alert, the progress
// window) and JUCE hands it to what had it before, an entry the user has not aimed at loses
// the keyboard to the root.
//
// A held key acts once: the window system's repeats of Return, Escape and Space (Space where
// it is not typed text) reach nothing, whichever of the keys JUCE reports under their codes
// is held.
class KeyboardFocusRule : private ComponentTreeFollower::Client,
                          private juce::MouseListener,
                          private juce::KeyListener,
                          private juce::FocusChangeListener
{
public:
    explicit KeyboardFocusRule (juce::Component& root);
    ~KeyboardFocusRule() override;

    // For the root's createKeyboardFocusTraverser: a traverser that finds only what takes
    // typed text and, for the focus that moves on, only the entry the user aims at (finding
    // nothing, the framework hands the focus to the root).
    std::unique_ptr<juce::ComponentTraverser> createTraverser() const;

    // Call before a window of its own takes the keyboard: what gets it back when that window
    // has gone is then never an entry the user has not aimed at. JUCE remembers what held the
    // keyboard when the editor's window lost it, and gives it back there when the window is
    // activated again; when something in the window took the keyboard in between (the
    // progress window hands it back itself), that return changes nothing of the root's focus
    // and passes focusOfRootChanged by.
    void keyboardLeavesWindow();

    // Call from the root's focusOfChildComponentChanged. When the keyboard comes back from
    // outside the root, JUCE hands it to what had it last, before any key arrives: an entry
    // the user has not aimed at gives it to the root at once.
    void focusOfRootChanged();

    // Marks an entry that opens for the user to type into (a value entry opened by a double
    // click): the click that opens it, giving it the keyboard, aims at it. A form's field that
    // the form hands the keyboard to is not marked: the user has not aimed at it.
    static void markOpensToBeTypedInto (juce::Component& entry);

private:
    bool judgesKeyAt (juce::Component& component) const;
    void keepKeyboardOnlyWhereAimed();

    void componentFollowed (juce::Component& component) override;
    void componentGone (juce::Component& component) override;
    void componentHidden (juce::Component& component) override;

    void mouseDown (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

    using juce::KeyListener::keyStateChanged;
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* origin) override;

    void globalFocusChanged (juce::Component* focusedComponent) override;

    juce::Component& root;
    // The followed components that may hold the keyboard, which the rule hears keys at.
    std::unordered_set<juce::Component*> keyTargets;
    // The text entry the user put the keyboard in.
    juce::Component::SafePointer<juce::Component> aimed;
    HeldKeys heldKeys;
    // Every component below the root, there now or added later.
    ComponentTreeFollower follower { root, *this };

    JUCE_DECLARE_NON_COPYABLE (KeyboardFocusRule)
};
