// Loading action-map files: the line parser and the registration of one mapper per command.
#include "engine/debug/debugreport.h"
#include "engine/file/file.h"
#include "engine/file/stringfunctions_common.h"
#include "engine/input/inputmanager.h"
#include "engine/platform/errorreporter.h"

#include <vector>

namespace Vellum
{
namespace
{
// The working state of one parse. A line is registered only when it has all three fields and nothing in it
// was in error; every line starts afresh.
class ActionMapParser
{
public:
    // The file name is kept as a bare pointer for the log messages, so the string must outlive the
    // parser. Its hash ignores case, like the one LoadActionMapFromMemory looks up, and goes into
    // each mapper the file creates.
    ActionMapParser(InputManager& manager, const char* fileName)
        : m_manager(manager), m_fileName(fileName), m_fileHash(HashStringNoCase(fileName))
    {
    }

    // Runs one pass over the bytes; pos is a byte offset and serves only the error messages. A
    // line has the form action:key,key;state,state, and each separator ends the token collected
    // before it. Spaces and tabs are dropped even inside a token, so "Left Ctrl" reads as
    // LeftCtrl.
    void Parse(const u8* data, u32 size)
    {
        for (u32 pos = 0; pos < size; ++pos)
        {
            const u8 c = data[pos];
            switch (c)
            {
            case '\t':
            case ' ':
                break;
            case ',':
                OnComma(c, pos);
                break;
            case ':':
                OnColon(c, pos);
                break;
            case ';':
                OnSemicolon(c, pos);
                break;
            case '\n':
                OnLineEnd(pos);
                break;
            default:
                Append(c);
                break;
            }
        }
        OnEnd(size);
    }

private:
    void Append(u8 c)
    {
        if (!InputManager::IsAcceptableChar(c))
        {
            return;
        }
        // The array has one element more than kMaxTokenLength, which leaves room for the
        // terminator EndToken writes. Further characters are dropped and only flagged here; the
        // error is reported once, when the token ends.
        if (m_length < InputManager::kMaxTokenLength)
        {
            m_token[m_length++] = char(c);
        }
        else
        {
            m_tokenTooLong = true;
        }
    }

    // Ends the token; false (with a logged error, the line then being skipped) when it was too long.
    bool EndToken(u32 pos)
    {
        // Only the length is reset; the text stays in m_token, where the callers hash or log it
        // after this returns.
        m_token[m_length] = 0;
        m_length = 0;
        if (m_tokenTooLong)
        {
            DEBUG_LOG("Error in inputfile %s token longer than %u characters pos %u", m_fileName,
                      InputManager::kMaxTokenLength, pos);
            m_tokenTooLong = false;
            m_lineValid = false;
            return false;
        }
        return true;
    }

    void AddKeyToken(u32 pos)
    {
        if (!EndToken(pos))
        {
            return;
        }
        const KCKey key = InputManager::KeyCodeFromNameHash(HashStringNoCase(m_token));
        if (key == KC_NONE)
        {
            // An unknown name costs only itself: the line stays valid and is registered with its
            // other keys, provided at least one was recognised. AddStateToken treats unknown
            // states the same way.
            DEBUG_LOG("Error in inputfile %s unknown key \"%s\" pos %u", m_fileName, m_token, pos);
            return;
        }
        m_keys.push_back(key);
    }

    void AddStateToken(u32 pos)
    {
        if (!EndToken(pos))
        {
            return;
        }
        const u32 bits = InputManager::StateBitsFromNameHash(HashStringNoCase(m_token));
        if (bits == 0)
        {
            DEBUG_LOG("Error in inputfile %s unknown state \"%s\" pos %u", m_fileName, m_token, pos);
            return;
        }
        // States combine as bits, so their order and repetition in the file make no difference.
        m_states |= bits;
    }

    void Misplaced(u8 c, u32 pos)
    {
        DEBUG_LOG("Error in inputfile %s character %c pos %d", m_fileName, c, pos);
        // The flag holds until StartLine, so nothing later on the same line can make it
        // registrable again.
        m_lineValid = false;
    }

    void OnComma(u8 c, u32 pos)
    {
        if (m_field == 1)
        {
            AddKeyToken(pos);
        }
        else if (m_field == 2)
        {
            AddStateToken(pos);
        }
        else
        {
            // The token is ended even though it is useless here; otherwise its characters would
            // run into the next one.
            EndToken(pos);
            Misplaced(c, pos);
        }
    }

    void OnColon(u8 c, u32 pos)
    {
        if (m_field != 0)
        {
            Misplaced(c, pos);
        }
        if (EndToken(pos))
        {
            m_actionHash = HashStringNoCase(m_token);
            if (m_actionHash == 0)
            {
                DEBUG_LOG("Error in inputfile %s empty action name pos %u", m_fileName, pos);
                m_lineValid = false;
            }
        }
        m_keys.clear();
        // The field advances after a misplaced colon too. With "A:B:C" the second colon moves from
        // field 1 to 2, but the line has already been marked invalid and Register refuses it.
        ++m_field;
    }

    void OnSemicolon(u8 c, u32 pos)
    {
        if (m_field != 1)
        {
            Misplaced(c, pos);
            EndToken(pos);
        }
        else
        {
            // The last key has no comma after it, so the semicolon has to add it before the field
            // moves on to the states.
            AddKeyToken(pos);
        }
        m_states = 0;
        ++m_field;
    }

    void OnLineEnd(u32 pos)
    {
        if (m_field != 2)
        {
            DEBUG_LOG("Error in inputfile %s character endline pos %d", m_fileName, pos);
            m_lineValid = false;
        }
        else
        {
            // The last state is ended by the line end itself and must be added before Register
            // tests m_states.
            AddStateToken(pos);
            Register();
        }
        StartLine();
    }

    void OnEnd(u32 size)
    {
        // A last line without a newline is still waiting here and is registered now. After a final
        // newline StartLine has already put the field back to 0, so nothing is reported.
        if (m_field == 2)
        {
            AddStateToken(size);
            if (!Register())
            {
                DEBUG_LOG("Error in inputfile command eof");
            }
        }
        else if (m_field != 0)
        {
            DEBUG_LOG("Error at end of inputfile %s", m_fileName);
        }
        StartLine();
    }

    // Registers the line's command; false when the line cannot be registered.
    bool Register()
    {
        if (!m_lineValid || m_actionHash == 0 || m_keys.empty() || m_states == 0)
        {
            return false;
        }
        // The devices keep the mapper they want; this reference lets go of one no device kept.
        SmartPtr<InputActionMapper> mapper(
            new InputActionMapper(InputActionDelegate(), m_actionHash, m_fileHash));
        // One mapper serves all keys and states of the line. It starts with an empty delegate,
        // carrying just the action and file hashes.
        m_manager.AddActionMapperForKeys(m_keys, m_states, mapper.Get());
        return true;
    }

    void StartLine()
    {
        m_length = 0;
        m_tokenTooLong = false;
        m_field = 0;
        m_actionHash = 0;
        m_keys.clear();
        m_states = 0;
        m_lineValid = true;
    }

    InputManager& m_manager;
    const char* m_fileName;
    u32 m_fileHash;
    char m_token[InputManager::kMaxTokenLength + 1] = {};
    u32 m_length = 0;
    bool m_tokenTooLong = false;
    u32 m_field = 0; // 0 action, 1 keys, 2 states, more after stray separators
    u32 m_actionHash = 0;
    std::vector<KCKey> m_keys;
    u32 m_states = 0;
    bool m_lineValid = true;
};
} // namespace

void InputManager::ParseActionMap(const char* fileName, const u8* data, u32 size)
{
    // The parser lives for one file, so no line state carries over to the next. Faulty lines are
    // logged and skipped without undoing the ones registered before them.
    ActionMapParser parser(*this, fileName);
    parser.Parse(data, size);
}

bool InputManager::LoadActionMapFromMemory(const char* fileName, const void* data, u32 size)
{
    DEBUG_ASSERT(fileName);
    // Null data is accepted with size 0: an empty map loads successfully and registers nothing.
    if (fileName == nullptr || (data == nullptr && size != 0))
    {
        return false;
    }
    if (IsActionMapLoaded(HashStringNoCase(fileName)))
    {
        DEBUG_LOG("Error in inputfile %s already loaded", fileName);
        // Loading the same name again, in whatever case, counts as success, and its commands are
        // not registered a second time.
        return true;
    }
    // The earlier value is restored rather than false, so a load made while m_parsing is already
    // set leaves it set for the outer one.
    const bool wasParsing = m_parsing;
    m_parsing = true;
    ParseActionMap(fileName, static_cast<const u8*>(data), size);
    m_parsing = wasParsing;
    return true;
}

bool InputManager::LoadActionMap(const char* fileName)
{
    DEBUG_ASSERT(fileName);
    if (fileName == nullptr)
    {
        return false;
    }
    // A missing file is a plain false. Only a file that exists but fails to load goes through the
    // error reporter below.
    if (!File::Exists(fileName, 0))
    {
        return false;
    }
    File file(fileName, 0, 0);
    if (!file.Load(nullptr, 0))
    {
        ErrorReporter::WaitForRetry();
        return false;
    }
    return LoadActionMapFromMemory(fileName, file.Data(), file.GetSize());
}
} // namespace Vellum
