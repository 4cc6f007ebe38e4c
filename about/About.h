// SPDX-FileCopyrightText: 2026 TRV3 developers
// SPDX-License-Identifier: MIT
#pragma once
// The About window: the logo, the edition, a notice naming the maker, the version, and OK.

#include <QDialog>

class QAbstractButton;
class QLabel;
class QPushButton;
class StaticPicture;

class TAboutForm : public QDialog {
    Q_OBJECT

public:
    explicit TAboutForm(QWidget* parent = nullptr);
    ~TAboutForm() override;

    static constexpr QSize kClientSize{245, 153};

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbl_Version = nullptr;
    QPushButton* btn_OK = nullptr;
    StaticPicture* Image1 = nullptr;

    void FormCreate(QObject* sender);
    void btn_OKClick(QObject* sender);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The visible button whose accelerator letter is `key`, or nullptr.
    QAbstractButton* buttonWithAccelerator(int key) const;
};

// The About window while it is shown; nullptr between showings.
extern TAboutForm* AboutForm;
