#pragma once
// A popup that a tap on its dimmed background closes the way its close button does.
class IClosingByClick {
public:
    virtual ~IClosingByClick() = default;
    virtual void CloseOnclick() = 0;
};
