/*
 * Adapts the pages built by DiagramValuePage to the interface the object value dialog drives: a
 * host with the dialog's document, panel, sizer and apply callback goes in, and an owning wrapper
 * that forwards apply comes out.
 */
#include "dialogs/ObjValuePages.h"

#include "dialogs/DiagramValuePages.h"
#include "dialogs/ObjValueEntryDialog.h"

namespace zov {

namespace {

// The pages of diagrams, scopes and the graphic display (DiagramValuePages) as pages of the dialog.
class DiagramPageOfDialog final : public ObjValuePage {
public:
    explicit DiagramPageOfDialog(std::unique_ptr<DiagramValuePage> page) : page_(std::move(page)) {}
    void apply(ObjectRecord& object) override { page_->apply(object); }

private:
    std::unique_ptr<DiagramValuePage> page_;
};

}  // namespace

std::unique_ptr<ObjValuePage> make_obj_value_page(std::int32_t kind_word, zovObjValueEntryDialog& dialog) {
    DiagramPageHost host;
    host.doc = &dialog.document();
    host.dialog = &dialog;
    host.outer = dialog.page_panel();
    host.outer_sizer = dialog.page_sizer();
    // The callback holds the dialog by reference, so it must not be called once the dialog is
    // gone.
    host.apply_values = [&dialog] { dialog.apply_values(); };
    host.setup_parent = dialog.GetParent();
    std::unique_ptr<DiagramValuePage> page = DiagramValuePage::build(kind_word, std::move(host));
    // Tested before wrapping, because the wrapper's apply dereferences page_ without a check.
    if (!page) return nullptr;
    return std::make_unique<DiagramPageOfDialog>(std::move(page));
}

}  // namespace zov
