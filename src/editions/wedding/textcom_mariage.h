#pragma once
// The wedding edition's comment-creation window `Textcom`: at each opening it reads the backup
// setting again from `torviqua.ini` (line 6, in lower case as the program INI's reader takes
// it); a missing or short file leaves the setting as it was.

#include "comments/textcom.h"

namespace album::mariage {

class TextcomMariage : public comments::Textcom {
    Q_OBJECT
public:
    using comments::Textcom::Textcom;

protected:
    void relirecfg() override;
};

} // namespace album::mariage
