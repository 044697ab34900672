// A line edit's validator drops a key it refuses without a word; this filter
// sees the key first and reports it, so "1.000,5" does not silently become
// 1,0005.
#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QLineEdit;

class StrazarZnakova : public QObject {
public:
    using Javi = std::function<void(QLineEdit* polje, const QString& znak)>;
    StrazarZnakova(Javi javi, QObject* roditelj);

    // Watches a line edit with a validator.
    void cuvaj(QLineEdit* polje);

protected:
    bool eventFilter(QObject* objekat, QEvent* dogadjaj) override;

private:
    Javi javi_;
};
