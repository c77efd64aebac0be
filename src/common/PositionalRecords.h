#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <functional>
#include <span>

namespace tarvio::comum {

// The column read into each position of a positional record, from position 1; an empty name
// marks a position that is always written empty.
using RecordLayout = std::span<const QStringView>;

// Positions 1 to 95 of the company profile `DadosEmpresa`.
RecordLayout companyProfileLayout();
// Positions 96 to 98, present only in the profile form that ends with a separator.
RecordLayout retrySettingsLayout();
// The 30 positions of the customisation record `DadosCustomizacao`.
RecordLayout customisationLayout();

// The long profile form is chosen when the ERP's table shows `TMFDemaisCamposDanfe` after its
// first column (names compared without regard to case, as the column list is searched).
bool hasLongProfileForm(const QStringList &cadEmpresasColumns);

enum class RecordEnd { Open, ClosingSeparator };

// Joins the text of every position with "|". `valueOf` gives a column's value as text (empty
// for a null) and may throw, in which case nothing is built.
QString buildRecord(std::initializer_list<RecordLayout> parts,
                    const std::function<QString(const QString &column)> &valueOf, RecordEnd end);

} // namespace tarvio::comum
