// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window: the three choices (bracket system, bet style, axis bracket) and the
// prediction drawn as number pictures in an axis frame and a row of partner frames joined by
// connector bars.

#include "accessibility/PredictionReadout.h"
#include "engine/Engine.h"
#include "main/Prediction.h"
#include "widgets/ClientArea.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <cstdint>
#include <memory>

class ClickLabel;
class Picture;
class QAction;
class QComboBox;
class QMenu;
class QMenuBar;
class Shape;

class TMainForm : public QMainWindow, public PredictionReadout {
    Q_OBJECT

public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The size of the area below the menu bar that holds the components.
    static constexpr QSize kClientSize{392, 235};
    // The help file that lives beside an executable: its directory, then "TRV3.HLP".
    static QString helpFileBeside(const QString& executablePath);

    QMenuBar* MainMenu = nullptr;
    QMenu* mFile = nullptr;
    QMenu* mMode = nullptr;
    QMenu* mHelp = nullptr;
    QAction* mQuit = nullptr;
    QAction* mWaku = nullptr;
    QAction* mOpHelp = nullptr;
    QAction* mVer = nullptr;
    Shape* shp_Sel = nullptr;
    Shape* shp_w1 = nullptr;
    Shape* shp_w2 = nullptr;
    Shape* shp_w3 = nullptr;
    Shape* shp_w4 = nullptr;
    Shape* Line_H = nullptr;
    Shape* Line_V = nullptr;
    Shape* Shape2 = nullptr;
    Shape* Shape3 = nullptr;
    Shape* Shape4 = nullptr;
    QComboBox* cb_Waku = nullptr;
    ClickLabel* Label1 = nullptr;
    ClickLabel* Label2 = nullptr;
    ClickLabel* Label3 = nullptr;
    QComboBox* cb_Kaime = nullptr;
    QComboBox* cb_Jiku = nullptr;
    Picture* img_N1 = nullptr;
    Picture* img_N2 = nullptr;
    Picture* img_N3 = nullptr;
    Picture* img_N4 = nullptr;
    Picture* img_N5 = nullptr;
    Picture* img_N6 = nullptr;
    Picture* img_N7 = nullptr;
    Picture* img_N8 = nullptr;

    // The selection: each equals the selected index of its combo box.
    std::int32_t WakuMode = 0;               // 0 eight brackets, 1 six brackets
    std::int32_t KaimeMode = 0;              // 0 favourite, 1 longshot
    std::int32_t JikuIndex = 0;              // axis bracket minus one
    std::array<Picture*, 8> NumberImages{};  // entry i shows bracket i + 1

    // The area below the menu bar, whose children the components are.
    ClientArea* clientArea() const override { return client_; }
    QList<QWidget*> readingOrder() const override;

    // The engine's answer record; absent once the window has closed.
    const DialResult* dialResult() const { return dialResult_.get(); }
    int dialResultReleases() const { return dialResultReleases_; }

    // The prediction shown; nothing once the window has closed. Ctrl+C copies its line,
    // "枠連 3 - 2,1,5,8 (4点)".
    const Prediction& prediction() const { return prediction_; }
    void copyPrediction();
    QString predictionPhrase() const override { return prediction_.phrase(); }
    QString pictureName(int frame) const override { return prediction_.pictureName(frame); }
    QRect picturePlace(int frame) const override;

    void FormCreate(QObject* sender);
    void FormClose(QObject* sender);
    void ShowPrediction(std::int32_t wakuMode, std::int32_t kaimeMode, std::int32_t jikuIndex);
    void SetWakuLayout(std::int32_t mode);

    void mQuitClick(QObject* sender);
    void mWakuClick(QObject* sender);
    void mOpHelpClick(QObject* sender);
    void mVerClick(QObject* sender);
    void cb_WakuSelect(QObject* sender);
    void cb_KaimeSelect(QObject* sender);
    void cb_JikuSelect(QObject* sender);
    void Label1Click(QObject* sender);
    void Label2Click(QObject* sender);
    void Label3Click(QObject* sender);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildLayout();
    void buildMenu();
    void connectHandlers();
    void fillAxisList(int brackets);
    void setPens(std::int32_t mode);
    void applyWakuLayout(std::int32_t mode, int sixBracketLineWidth);
    void setWakuCaption();

    ClientArea* client_ = nullptr;
    std::unique_ptr<DialResult> dialResult_;
    int dialResultReleases_ = 0;
    Prediction prediction_;
    QPointer<QWidget> lastList_;
    QMetaObject::Connection focusWatch_;
};
