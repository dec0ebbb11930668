#pragma once

// The types of the windows' stored layouts (forms/*.json), in which the generated headers
// forms/Mainmodule.h and forms/Unit2.h describe each window and each of its controls. Qt-free:
// the desktop builds its widgets from them, and any other layer may read a start value or a
// text from them.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace forms {

// The languages the texts are given in; every text has each of them. The windows show Russian
// unless the program is asked for English (`--lang en`, `?lang=en`).
enum class Language { Russian, English };
inline constexpr std::size_t kLanguageCount = 2;
inline constexpr Language kLanguage = Language::Russian;

// A text in every language (UTF-8).
struct Text {
    std::array<std::string_view, kLanguageCount> byLanguage{};

    constexpr std::string_view operator()(Language language = kLanguage) const {
        return byLanguage[static_cast<std::size_t>(language)];
    }
    constexpr bool empty() const { return (*this)().empty(); }
};

// The kinds of control, each one widget of the desktop and one element of the page.
enum class Kind {
    Picture,   // a JPEG picture drawn unscaled from the top-left corner, clipped
    Menu,      // a menu entry: a bold label worked by mouse
    Group,     // a group box without caption: a page of the main window
    Static,    // a static text
    Panel,     // a raised panel
    PaintBox,  // the field of view
    Grid,      // the string grid
    Button,    // a push button
    Spin,      // the spin edit: an integer edit with up and down arrows
    Edit,      // a one-line edit
    Labeled,   // a one-line edit with a label above it
};

// What a screen reader announces a control as (the page's ARIA role; the desktop's
// QAccessible role is the one of the same meaning).
enum class Role {
    Window,
    AlertDialog,
    Text,
    Img,
    Region,
    Group,
    Grid,
    Button,
    SpinButton,
    TextBox,
    ToggleButton,  // a button that stays pressed until pressed again (the page: aria-pressed)
    Status         // a line the program writes as things change (the page: a live region)
};

enum class Face {
    Sans,   // Lab26 Sans: the windows' texts
    Greek,  // Lab26 Serif: the λ of the result's caption
};

// Sizes in pixels.
struct Font {
    Face face = Face::Sans;
    int size = 11;
    bool bold = false;
};

enum class Color {
    Inherited,  // the parent's
    Face,       // the button face
    White,
};

// Position relative to the parent and size, in pixels at 96 dots per inch.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The caption of a labelled edit: its text and font, and how far above the edit it stands,
// `spacing` pixels apart and `height` high.
struct EditLabel {
    Text text;
    Font font;
    int spacing = 0;
    int height = 0;
};

struct Control {
    std::string_view name;  // Button1, CSpinEdit1, …
    Kind kind{};
    std::string_view parent;  // the window's name for a control on the window itself
    Rect at;
    Text text;  // a caption, or the start text of an edit
    Font font;  // the parent's unless given
    Color color = Color::Inherited;
    Role role{};
    Text accessibleName;   // the desktop's; the text where the layout gives none
    Text pageName;         // the page's, where it differs from the desktop's
    Text description;      // the desktop's accessible description
    Text pageDescription;  // the page's
    Text toolTip;
    int tab = -1;  // the tab order among the parent's controls; -1 for none
    bool enabled = true;
    bool visible = true;
    bool readOnly = false;
    bool practice = false;     // made only in practice mode
    std::string_view picture;  // the picture's file, without its extension
    std::array<int, 2> pictureSize{};
    int minValue = 0;  // the spin edit's range and start value
    int maxValue = 0;
    int value = 0;
    std::array<Text, 2> arrows;         // the spin edit's up and down arrows
    std::span<const int> columnWidths;  // the grid's columns, rows and row height
    std::span<const Text> headings;     // and the texts of its heading row
    int rows = 0;
    int rowHeight = 0;
    EditLabel label;
    std::string_view onClick;  // the handlers the control's events run
    std::string_view onChange;
};

struct Window {
    std::string_view name;  // Form1
    std::string_view type;  // TForm1
    Rect at;                // the client area on the screen
    Text caption;
    Role role{};
    Text accessibleName;
    Font font;
    Color color = Color::Face;
};

}  // namespace forms
