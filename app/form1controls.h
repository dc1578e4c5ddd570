// SPDX-FileCopyrightText: 2024-2026 Lecture de clés maintainers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <array>

class QWidget;

namespace staff {
class ImageControl;
class NoteLayer;
} // namespace staff

namespace app {

constexpr QColor windowColour(239, 255, 215); // the window's background, #EFFFD7

class Bevel;
class Label;
class PushButton;

// Every control of the main window, under its numbered name.
struct Form1Controls {
    Label* Label1;
    Label* Label2;
    Label* Label3;
    Label* Label4;
    Label* Label5;
    Label* Label6;
    Label* Label8;
    Label* Label9;
    Label* Label10;
    Label* Label11;
    Label* Label12;
    Bevel* Bevel3;
    std::array<staff::ImageControl*, 8> images; // Image1 .. Image8
    staff::NoteLayer* notes;
    std::array<Label*, 8> solution; // Label13 .. Label20
    std::array<Label*, 8> answers;  // Label21 .. Label28
    PushButton* BitBtn1;
    PushButton* BitBtn5;
    PushButton* Button1;
    std::array<PushButton*, 7> noteButtons; // Button2 "DO" .. Button8 "SI"
    PushButton* Button9;
    PushButton* Button10;
};

// Creates the controls on `form` with their places, texts, fonts and colours. Creation order
// is the stacking order, bottom to top, and the buttons' order is the tab order.
Form1Controls createControls(QWidget* form);

} // namespace app
