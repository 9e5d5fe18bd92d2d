"""The editor message of the editor link, for the test editor stand-in (standard library only).

A message is a header ("QEPM", header length 20, time stamp, id, body size), then a body ("QEMB", header
length 12, value count), then the values, each a 16-byte header ("QEMC", header length 16, data size, kind)
and its bytes. Every word is big-endian. The kinds: U32 16, S32 17, DEC32 18, STRING 19 (the characters and a
zero byte, nothing for an empty text), DATA 20, U64 21.

The catalogue gives each id its values in order, one letter each: s STRING, u U32, i S32, b U32 of 0 or 1,
q U64, D DATA, L a U32 count followed by that many STRING values.
"""
import struct

U32, S32, DEC32, STRING, DATA, U64 = 16, 17, 18, 19, 20, 21

CATALOGUE = {
    1: ("Custom", "s"), 2: ("SaveAll", ""), 3: ("MoveComponent", "sssi"), 4: ("AddComponent", "ss"),
    5: ("SetProperty", "ssss"), 6: ("PropertyChanged", "ssss"), 7: ("SetComponentSelected", "sb"),
    8: ("ClearSelection", ""), 9: ("FileData", "suDu"), 10: ("FileSaved", "sb"), 11: ("SaveUnsavedChanges", "sb"),
    12: ("DeleteComponent", "s"), 13: ("ProjectInfo", "ssD"), 14: ("ScreenDisplayed", "ssu"),
    15: ("SetEditMode", "b"), 16: ("Copy", "Du"), 17: ("Paste", "ss"), 18: ("AnimationPlay", "ssu"),
    19: ("AnimationStopped", "ss"), 20: ("SetCurrentComponent", "s"), 21: ("AnimationTime", "ssu"),
    22: ("AnimationRename", "sss"), 23: ("PreviewScreen", "s"), 24: ("KeyframeSetValue", "sssis"),
    25: ("SetComponentSelectable", "sb"), 26: ("ReparentComponent", "ss"), 27: ("ReorderComponent", "si"),
    28: ("Cut", ""), 29: ("AnimationAdd", "ss"), 30: ("AnimationChangeSku", "sss"), 31: ("AnimationSeek", "ssu"),
    32: ("AnimationSetParameter", "ssss"), 33: ("KeyframeMove", "sssiu"), 34: ("KeyframeSetParameter", "sssiss"),
    35: ("KeyframeAdd", "sssus"), 36: ("KeyframeAddVariant", "sssus"), 37: ("KeyframeRemove", "sssu"),
    38: ("AnimationEventAdd", "ssu"), 39: ("AnimationEventRemove", "ssi"), 40: ("AnimationEventSetTime", "ssiu"),
    41: ("AnimationRemove", "ss"), 42: ("SetAspectRatio", "uu"), 43: ("EmptyNoticeA", ""),
    44: ("EmptyNoticeB", ""), 45: ("ScreenSave", "s"), 46: ("ChangeSku", "s"), 47: ("ScreenNew", "s"),
    48: ("CallbackAdded", "siL"), 49: ("CallbackRemoved", "s"), 50: ("EventCommandSet", "ssusL"),
    51: ("EventCommandAdd", "ss"), 52: ("EventCommandRemove", "ssu"), 53: ("EventCommandMove", "ssuu"),
    54: ("AnimationEventCommandAdd", "ssu"), 55: ("AnimationEventCommandRemove", "ssuu"),
    56: ("AnimationEventCommandSet", "ssuusL"), 57: ("AnimationEventCommandMove", "ssuuu"),
    58: ("ScreenFile", "suDu"), 59: ("DataBlock", "Du"), 60: ("NamedValue", "su"), 61: ("ComponentTemplates", "Du"),
    62: ("ComponentState", "Du"), 63: ("SetSelectedComponents", "D"), 64: ("SetParentWindow", "q"),
    65: ("ComponentHeader", "uD"), 66: ("DisplayScreen", "s"),
}
KIND_OF_LETTER = {"s": STRING, "u": U32, "b": U32, "i": S32, "q": U64, "D": DATA}


def encode_value(kind, value) -> bytes:
    if kind == STRING:
        data = value.encode() + b"\0" if value else b""
    elif kind == U32:
        data = struct.pack(">I", int(value))
    elif kind == S32:
        data = struct.pack(">i", value)
    elif kind == DEC32:
        data = struct.pack(">f", value)
    elif kind == U64:
        data = struct.pack(">Q", value)
    else:
        data = bytes(value)
    return struct.pack(">4sIII", b"QEMC", 16, len(data), kind) + data


def encode(message_id, values, stamp=0) -> bytes:
    """A message from (kind, value) pairs."""
    body = b"".join(encode_value(kind, value) for kind, value in values)
    body = struct.pack(">4sII", b"QEMB", 12, len(values)) + body
    return struct.pack(">4sIIII", b"QEPM", 20, stamp, message_id, len(body)) + body


def decode(payload: bytes):
    """(stamp, id, [(kind, value)]); raises ValueError on anything that does not fit."""
    if len(payload) < 20:
        raise ValueError("short header")
    signature, header_length, stamp, message_id, body_size = struct.unpack(">4sIIII", payload[:20])
    if signature != b"QEPM" or header_length < 20 or header_length + body_size > len(payload):
        raise ValueError("bad header")
    body = payload[header_length:header_length + body_size]
    signature, body_header, count = struct.unpack(">4sII", body[:12])
    if signature != b"QEMB" or body_header < 12:
        raise ValueError("bad body")
    at, values = body_header, []
    for _ in range(count):
        signature, value_header, size, kind = struct.unpack(">4sIII", body[at:at + 16])
        data = body[at + value_header:at + value_header + size]
        if signature != b"QEMC" or len(data) != size:
            raise ValueError("bad value")
        at += value_header + size
        if kind == STRING:
            if data and data[-1] != 0:
                raise ValueError("string without its zero")
            values.append((kind, data[:-1].decode() if data else ""))
        elif kind == U32:
            values.append((kind, struct.unpack(">I", data)[0]))
        elif kind == S32:
            values.append((kind, struct.unpack(">i", data)[0]))
        elif kind == DEC32:
            values.append((kind, struct.unpack(">f", data)[0]))
        elif kind == U64:
            values.append((kind, struct.unpack(">Q", data)[0]))
        else:
            values.append((kind, data))
    return stamp, message_id, values


def check_catalogue(message_id, values):
    """Whether the values are those the catalogue gives the id (kinds, sizes and list counts)."""
    if message_id not in CATALOGUE:
        return False
    letters, at = CATALOGUE[message_id][1], 0
    for position, letter in enumerate(letters):
        if letter == "L":
            if at >= len(values) or values[at][0] != U32:
                return False
            count = values[at][1]
            texts = values[at + 1:]
            return len(texts) == count and all(kind == STRING for kind, _ in texts)
        if at >= len(values) or values[at][0] != KIND_OF_LETTER[letter]:
            return False
        if letter == "b" and values[at][1] not in (0, 1):
            return False
        at += 1
    # A block and the count beside it agree.
    if "Du" in letters and values[letters.index("Du")][1] is not None:
        block = letters.index("Du")
        if len(values[block][1]) != values[block + 1][1]:
            return False
    if letters == "uD" and values[0][1] != len(values[1][1]):
        return False
    return at == len(values)


def describe(message_id, values) -> str:
    """One line: the id, its name and its values."""
    name = CATALOGUE.get(message_id, ("?", ""))[0]
    shown = []
    for kind, value in values:
        shown.append(bytes(value).hex() if kind == DATA else repr(value))
    return "%d %s %s" % (message_id, name, " ".join(shown))
