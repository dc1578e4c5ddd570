// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form1controls.h"

#include "bevel.h"
#include "fonts.h"
#include "label.h"
#include "pushbutton.h"
#include "statustexts.h"

#include "glyphicon.h"
#include "imagecontrol.h"
#include "notelayer.h"
#include "pictures.h"

#include <QIcon>

namespace app {

namespace {

// These full-intensity colours feed the label styles below, and titleBlue is the title band's
// background.
constexpr QColor red(255, 0, 0);
constexpr QColor blue(0, 0, 255);
constexpr QColor black(0, 0, 0);
constexpr QColor white(255, 255, 255);
constexpr QColor titleBlue(12, 1, 222);

// Image1 and Image8 share the staff's corner (25, 27), while Images 2 .. 7 share (66, 47) and
// differ only in size. Image8's 601 by 126 box matches the notes layer.
constexpr QPoint imagePositions[8]{{25, 27}, {66, 47}, {66, 47}, {66, 47},
                                   {66, 47}, {66, 47}, {66, 47}, {25, 27}};
constexpr QSize imageSizes[8]{{600, 100}, {32, 64}, {31, 63}, {24, 61},
                              {31, 63},   {31, 61}, {32, 63}, {601, 126}};

// Sizing, font size and colours in one value, so that labels of one kind share a single
// definition.
struct LabelStyle {
    Label::Sizing sizing;
    int pixelSize;
    QColor text;       // invalid: the system's window-text colour
    QColor background; // invalid: transparent
};

// Status labels are auto-sized, so each grows rightward from its corner to fit its text.
constexpr LabelStyle statusStyle{Label::Sizing::Auto, 11, red, windowColour};
constexpr LabelStyle captionStyle{Label::Sizing::Auto, 11, blue, QColor()};
// Name labels keep a fixed box in the system text colour, so each note name is centred in its
// cell.
constexpr LabelStyle nameStyle{Label::Sizing::Fixed, 11, QColor(), windowColour};

Label* makeLabel(QWidget* form, const char* name, const LabelStyle& style, QRect box,
                 const QString& text = {}) {
    // The constructor already fits the text, so an auto-sized label starts with zero width and the
    // default font's height.
    auto* label = new Label(style.sizing, form);
    label->setObjectName(QString::fromLatin1(name));
    // The font is set before the text, so an auto-sized label measures with the bold sans font.
    // Its font change also triggers a fresh fit.
    label->setFont(sansFont(style.pixelSize));
    if (style.text.isValid()) {
        label->setTextColour(style.text);
    }
    if (style.background.isValid()) {
        label->setBackground(style.background);
    }
    label->move(box.topLeft());
    // Only fixed labels take the box's size; an auto-sized label keeps the size of its text.
    if (style.sizing == Label::Sizing::Fixed) {
        label->resize(box.size());
    }
    label->setText(text);
    return label;
}

Label* makeLabel(QWidget* form, const char* name, const LabelStyle& style, QPoint at,
                 const QString& text = {}) {
    // An auto-sized label needs only its corner, and the empty size is ignored because it is not
    // Fixed.
    return makeLabel(form, name, style, QRect(at, QSize()), text);
}

PushButton* makeButton(QWidget* form, const QString& name, QRect box, const QString& text = {}) {
    auto* button = new PushButton(form);
    button->setObjectName(name);
    button->setGeometry(box);
    button->setText(text);
    button->setFont(sansFont(13));
    return button;
}

PushButton* makeGlyphButton(QWidget* form, const char* name, QRect box, const QIcon& glyph,
                            QSize glyphSize) {
    PushButton* button = makeButton(form, QString::fromLatin1(name), box);
    button->setIcon(glyph);
    button->setIconSize(glyphSize);
    return button;
}

// numbered("Image", 1) gives "Image1".
QString numbered(const char* stem, int number) {
    return QString::fromLatin1(stem) + QString::number(number);
}

} // namespace

Form1Controls createControls(QWidget* form) {
    // Value-initialised, so every pointer is null until it is assigned.
    Form1Controls c{};
    c.Label3 = makeLabel(form, "Label3", statusStyle, QPoint(356, 425));
    c.Label4 = makeLabel(form, "Label4", statusStyle, QPoint(227, 437));
    c.Label1 =
        makeLabel(form, "Label1", captionStyle, QPoint(11, 179), QStringLiteral("Vos réponses:"));
    c.Label2 =
        makeLabel(form, "Label2", captionStyle, QPoint(26, 156), QStringLiteral("Solution:"));
    c.Label5 = makeLabel(form, "Label5", statusStyle, QPoint(227, 453));
    c.Label6 = makeLabel(form, "Label6", statusStyle, QPoint(356, 439));
    c.Label8 = makeLabel(form, "Label8", statusStyle, QPoint(356, 454));
    c.Label9 = makeLabel(form, "Label9", {Label::Sizing::Fixed, 11, black, QColor()},
                         QRect(56, 6, 532, 13));

    // Created after Label1 .. Label9, the bevel stacks above them. Its box covers the window
    // except a 2-pixel margin, so a press reaching no control above it stops there and not at
    // TForm1::mousePressEvent.
    c.Bevel3 = new Bevel(form);
    c.Bevel3->setObjectName(QStringLiteral("Bevel3"));
    c.Bevel3->setGeometry(2, 2, 635, 475);

    c.Label10 = makeLabel(form, "Label10", {Label::Sizing::Fixed, 11, blue, windowColour},
                          QRect(36, 207, 572, 13));
    // The title band keeps its box whatever the stand-in font makes of its text, so that it
    // lines up with the start button and the level text.
    c.Label11 = makeLabel(form, "Label11", {Label::Sizing::Fixed, 11, white, titleBlue},
                          QRect(192, 386, 272, 13),
                          QStringLiteral("  Programme de lecture de clés sans mélanges  "));
    c.Label12 = makeLabel(form, "Label12", {Label::Sizing::Fixed, 9, QColor(), windowColour},
                          QRect(201, 406, 251, 13));

    for (int i = 0; i < 8; ++i) {
        // The picture is stepped from Image1, so image i shows the i-th picture. This needs Image1
        // .. Image8 to be consecutive in staff::Picture.
        const auto picture =
            static_cast<staff::Picture>(static_cast<int>(staff::Picture::Image1) + i);
        // The control gets a function rather than a picture, so staff::picture is called only when
        // the control asks.
        auto* image = new staff::ImageControl([picture] { return staff::picture(picture); }, form);
        image->setObjectName(numbered("Image", i + 1));
        image->setGeometry(QRect(imagePositions[i], imageSizes[i]));
        c.images[i] = image;
    }
    // Created after the images, the notes layer stacks above them and shares Image8's box.
    c.notes = new staff::NoteLayer(form);
    c.notes->setObjectName(QStringLiteral("notes"));
    c.notes->setGeometry(25, 27, 601, 126);

    for (int i = 0; i < 8; ++i) {
        // Cells are 60 apart from x = 100, so the eighth starts at 520. It is 41 wide, the others
        // 39.
        const QSize size(i == 7 ? 41 : 39, 15);
        c.solution[i] = makeLabel(form, "", nameStyle, QRect(QPoint(100 + 60 * i, 156), size));
        c.solution[i]->setObjectName(numbered("Label", 13 + i));
    }
    for (int i = 0; i < 8; ++i) {
        // Answer cells start at x = 99. The first is 39 wide and the others 41.
        const QSize size(i == 0 ? 39 : 41, 15);
        c.answers[i] = makeLabel(form, "", nameStyle, QRect(QPoint(99 + 60 * i, 179), size));
        c.answers[i]->setObjectName(numbered("Label", 21 + i));
    }

    c.BitBtn1 = makeGlyphButton(form, "BitBtn1", QRect(307, 331, 38, 36),
                                staff::glyphIcon(staff::picture(staff::Picture::StartGlyph)),
                                QSize(32, 32));
    c.BitBtn5 =
        makeGlyphButton(form, "BitBtn5", QRect(608, 448, 25, 25),
                        staff::glyphIcon(staff::picture(staff::Picture::CloseGlyph),
                                         staff::picture(staff::Picture::CloseGlyphDisabled)),
                        QSize(18, 18));
    c.Button1 = makeButton(form, QStringLiteral("Button1"), QRect(43, 400, 75, 25),
                           QStringLiteral("Paramètres"));
    // This button uses the window's Comic font, replacing the bold sans font that makeButton set.
    c.Button1->setFont(form->font());
    for (int i = 0; i < 7; ++i) {
        // The 40-wide buttons abut from x = 183, so the seventh starts at 423.
        c.noteButtons[i] = makeButton(form, numbered("Button", 2 + i),
                                      QRect(183 + 40 * i, 224, 40, 35), noteName(i));
    }
    c.Button9 = makeButton(form, QStringLiteral("Button9"), QRect(184, 264, 280, 25),
                           QStringLiteral("Efface la dernière réponse"));
    c.Button10 = makeButton(form, QStringLiteral("Button10"), QRect(241, 300, 169, 25),
                            QStringLiteral("Validation - Abandon"));
    return c;
}

} // namespace app
