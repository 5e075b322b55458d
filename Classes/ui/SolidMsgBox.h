#pragma once

#include "ui/TransparentMsgBox.h"

// A message box on the deep-framed board, with an optional title ribbon above it. The close-button
// flag also decides whether touches on its empty areas pass (setThrough); `through` decides
// whether it is modal.
class SolidMsgBox : public TransparentMsgBox {
public:
    static SolidMsgBox* create(engine::Node* content, engine::Node* title, bool closeButton, bool through,
                               int type, engine::Node* button1 = nullptr,
                               engine::CallFuncND* callback1 = nullptr, engine::Node* button2 = nullptr,
                               engine::CallFuncND* callback2 = nullptr);
    virtual bool init(engine::Node* content, engine::Node* title, bool closeButton, bool through, int type,
                      engine::Node* button1, engine::CallFuncND* callback1, engine::Node* button2,
                      engine::CallFuncND* callback2);

    std::string inspectClass() const override { return "SolidMsgBox"; }

protected:
    friend class engine::CreateAccess;
    SolidMsgBox() = default;
    using TransparentMsgBox::init;
};
