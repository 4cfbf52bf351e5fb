// Opening the browse dialogs and applying what the user chose in them.

#include "catalog/category_dialog.h"
#include "shell/app_locale.h"
#include "shell/home_controller.h"

#include <qcoro/qcorosignal.h>

namespace {

QCoro::Task<> runCategoryDialog(QPointer<HomePageState> state) {
    QList<CategoryDialog::Entry> entries;
    for (const CategoryInfo& info : categoryList())
        entries.append({info.id, info.label});
    QPointer<CategoryDialog> dialog =
        new CategoryDialog(entries, state->isMultiCategoryMode, state->currentCategory,
                           state->selectedCategories, AppLocale::t(QStringLiteral("confirm")), state->rootWidget());
    dialog->open();
    const int result = co_await qCoro(dialog.data(), &QDialog::finished);
    if (!dialog) co_return;
    dialog->deleteLater();
    if (!state || result != QDialog::Accepted) co_return;
    state->isMultiCategoryMode = dialog->pendingMultiSelect();
    state->currentCategory = dialog->pendingCategory();
    state->selectedCategories = dialog->pendingSelection();
    state->setState();
}

} // namespace

void HomePageState::showCategoryDialog() {
    runCategoryDialog(this);
}
