#pragma once

#include <QWidget>

class QComboBox;
class QLabel;

namespace carvelle::ui {

// A target folder: a special-folder token chosen from those this system has, or a typed path,
// with the folder the text stands for shown (and hinted) beside it.
class FolderTokenBox : public QWidget {
    Q_OBJECT
public:
    explicit FolderTokenBox(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    QComboBox* Combo() const { return combo_; }
    QLabel* Expansion() const { return expansion_; }

signals:
    void Edited();

private:
    void ShowExpansion();

    QComboBox* combo_;
    QLabel* expansion_;
};

// "[Desktop]", "[Programs]", ...: the tokens whose folders have a place here, in table order
// (a folder of the user's own is made when a copy first needs it).
QStringList ExistingFolderTokens();

} // namespace carvelle::ui
