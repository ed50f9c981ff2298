// tests/description/DeviceErrorsTest.cpp
#include "description/DeviceErrors.h"
#include "description/ParameterCommError.h"
#include "description/ParameterUnits.h"
#include "description/ParameterUnitsList.h"
#include "platform/Archive.h"

#include "DescriptionFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace arvo {
namespace {

// An error record of a class derived from the one the holders expect; counts its destructions.
class CCountedDeviceError : public CEddDeviceError {
public:
    // The counter is borrowed and is passed on to the clones, so it has to outlive the record and
    // all copies made from it. The tests therefore declare it ahead of the holders.
    explicit CCountedDeviceError(int* deleted) : m_deleted(deleted) {}
    ~CCountedDeviceError() override { ++*m_deleted; }
    // Builds an object of the derived class and lets the inherited Copy fill in the record's data.
    // The counter goes through the constructor, because Copy of the base class knows nothing of
    // it. An override that returned a plain CEddDeviceError would lose the class when a holder is
    // copied.
    std::unique_ptr<CEddDeviceError> Clone() const override
    {
        auto copy = std::make_unique<CCountedDeviceError>(m_deleted);
        copy->Copy(*this);
        return copy;
    }

private:
    int* m_deleted;
};

// The same counting for the level above: a bitfield that owns error records in m_errors. Given the
// same counter as its records, it adds one for itself when it goes, and its records add one each.
class CCountedBitfield : public CEddDeviceErrorBitfield {
public:
    explicit CCountedBitfield(int* deleted) : m_deleted(deleted) {}
    ~CCountedBitfield() override { ++*m_deleted; }
    std::unique_ptr<CEddDeviceErrorBitfield> Clone() const override
    {
        // The copy shares the counter of its source, so destroying a copy is counted just like
        // destroying the source.
        auto copy = std::make_unique<CCountedBitfield>(m_deleted);
        copy->Copy(*this);
        return copy;
    }

private:
    int* m_deleted;
};

// Builds a plain bitfield whose texts follow from its arguments, so a test can tell where a record
// came from. With "R1" and {0, 1} the register reference is "R1", the mask reference "R1-mask",
// and the errors carry bits 0 and 1 with the English labels "bit 0" and "bit 1", in that order.
std::unique_ptr<CEddDeviceErrorBitfield> DeviceErrorsBitfield(const std::string& registerID, std::initializer_list<uint32_t> bits)
{
    auto bitfield = std::make_unique<CEddDeviceErrorBitfield>();
    bitfield->m_errorRegister.SetReference(registerID, "");
    bitfield->m_warningMask.SetReference(registerID + "-mask", "");
    for (const uint32_t bit : bits) {
        auto error = std::make_unique<CEddDeviceError>();
        error->m_bit = bit;
        error->m_labels.AddLabel("en", "bit " + std::to_string(bit), false);
        bitfield->m_errors.push_back(std::move(error));
    }
    return bitfield;
}

// Derives the references from the ID in the same way: "H1" gives "H1-count" and "H1-buffer". The
// second argument of SetReference, which names a variable declaration, stays empty.
std::unique_ptr<CEddDeviceErrorHistory> History(const std::string& uniqueID)
{
    auto history = std::make_unique<CEddDeviceErrorHistory>();
    history->m_uniqueID = uniqueID;
    history->m_paramNumberOfErrors.SetReference(uniqueID + "-count", "");
    history->m_paramFirstErrorBuffer.SetReference(uniqueID + "-buffer", "");
    return history;
}

TEST(DeviceErrors, DestroyingTheHolderDeletesEveryBitfieldAndError)
{
    // Declared outside the inner block, so it is still there when the destructors in that block
    // write to it and can be read afterwards.
    int deleted = 0;
    {
        CDeviceErrors errors;
        for (int field = 0; field < 2; ++field) {
            auto bitfield = std::make_unique<CCountedBitfield>(&deleted);
            for (int bit = 0; bit < 3; ++bit) {
                bitfield->m_errors.push_back(std::make_unique<CCountedDeviceError>(&deleted));
            }
            errors.m_bitfields.push_back(std::move(bitfield));
        }
        // A history is owned by the holder too, but does not count itself; it only takes part in
        // the destruction.
        errors.m_histories.push_back(History("H1"));
    }
    // Two bitfields and two times three errors make 8. A smaller number would mean a leaked
    // record, a larger one a record destroyed twice.
    EXPECT_EQ(deleted, 8);
}

TEST(DeviceErrors, CopyOntoAFullHolderLeavesExactlyTheSourcesCopiesInOrder)
{
    CDeviceErrors source;
    source.m_bitfields.push_back(DeviceErrorsBitfield("R1", {0, 1}));
    source.m_bitfields.push_back(DeviceErrorsBitfield("R2", {7}));
    source.m_histories.push_back(History("H1"));
    CDeviceErrors target;
    // The target starts with one bitfield and two histories of its own. The source has only one
    // history, so a copy that appended, or replaced entry by entry without dropping the rest,
    // would show in the sizes below.
    target.m_bitfields.push_back(DeviceErrorsBitfield("OLD", {3, 4, 5}));
    target.m_histories.push_back(History("OLD1"));
    target.m_histories.push_back(History("OLD2"));

    target.Copy(source);

    ASSERT_EQ(target.m_bitfields.size(), 2u);
    EXPECT_EQ(target.m_bitfields.front()->m_errorRegister.m_paramIDRef, "R1");
    EXPECT_EQ(target.m_bitfields.front()->m_warningMask.m_paramIDRef, "R1-mask");
    // "R1" was built with bits 0 and 1, so the last error must be bit 1; this checks the order
    // inside the bitfield as well.
    EXPECT_EQ(target.m_bitfields.front()->m_errors.back()->m_bit, 1u);
    EXPECT_EQ(target.m_bitfields.front()->m_errors.back()->m_labels.FindLabel("en"), "bit 1");
    EXPECT_EQ(target.m_bitfields.back()->m_errorRegister.m_paramIDRef, "R2");
    ASSERT_EQ(target.m_histories.size(), 1u);
    EXPECT_EQ(target.m_histories.front()->m_uniqueID, "H1");
    EXPECT_EQ(target.m_histories.front()->m_paramFirstErrorBuffer.m_paramIDRef, "H1-buffer");
    // Equal contents are not enough: the target must own an object of its own, or both holders
    // would destroy the same one.
    EXPECT_NE(target.m_bitfields.front().get(), source.m_bitfields.front().get());
}

TEST(DeviceErrors, CopyKeepsTheClassOfDerivedRecords)
{
    int deleted = 0;
    CDeviceErrors source;
    auto bitfield = std::make_unique<CCountedBitfield>(&deleted);
    bitfield->m_errors.push_back(std::make_unique<CCountedDeviceError>(&deleted));
    // A plain record next to a derived one, so that the copy has to decide the class for each
    // record and not once for the whole list.
    bitfield->m_errors.push_back(std::make_unique<CEddDeviceError>());
    source.m_bitfields.push_back(std::move(bitfield));
    {
        CDeviceErrors target;
        target.Copy(source);
        // typeid gives the dynamic class only for an object of a polymorphic type, hence the
        // reference here and the dereferenced pointers below; on the pointer itself it would give
        // the declared type.
        const CEddDeviceErrorBitfield& copied = *target.m_bitfields.front();
        EXPECT_EQ(typeid(copied), typeid(CCountedBitfield));
        EXPECT_EQ(typeid(*copied.m_errors.front()), typeid(CCountedDeviceError));
        EXPECT_EQ(typeid(*copied.m_errors.back()), typeid(CEddDeviceError));
    }
    // The target held one counted bitfield and one counted error, which makes 2. The plain error
    // has no counter, and the source's records are still alive.
    EXPECT_EQ(deleted, 2);  // only the copies went
    source.Copy(source);    // copying onto itself keeps everything
    EXPECT_EQ(source.m_bitfields.front()->m_errors.size(), 2u);
}

TEST(DeviceDiagnosisHistory, CopySharesNoRecordWithItsSource)
{
    CEddDeviceDiagnosisHistory source;
    source.m_uniqueID = "D1";
    source.m_paramMaximumMessages.SetReference("max", "");
    source.m_paramNewestMessage.SetReference("newest", "");
    source.m_paramLastMessage.SetReference("last", "member");
    source.m_paramFirstMessageBuffer.SetReference("buffer", "");
    auto solution = std::make_unique<CEddDeviceErrorSolution>();
    solution->m_wizardType = CEddDeviceErrorSolution::kWizardTuning;
    solution->m_enumEntryIDRefs = {"E1", "E2"};
    source.m_solutions.push_back(std::move(solution));

    CEddDeviceDiagnosisHistory copy;
    // The copy already holds a solution, so the size of 1 checked below shows that Copy replaces
    // the list and does not append to it.
    copy.m_solutions.push_back(std::make_unique<CEddDeviceErrorSolution>());
    copy.Copy(source);
    // The source is changed after the copy was taken. A solution shared by both would now list
    // "E3" in the copy as well, and a shared reference would read "changed".
    source.m_solutions.front()->m_enumEntryIDRefs.push_back("E3");
    source.m_paramLastMessage.SetReference("changed", "");

    EXPECT_EQ(copy.m_uniqueID, "D1");
    EXPECT_EQ(copy.m_paramMaximumMessages.m_paramIDRef, "max");
    EXPECT_EQ(copy.m_paramNewestMessage.m_paramIDRef, "newest");
    EXPECT_EQ(copy.m_paramLastMessage.m_paramIDRef, "last");
    EXPECT_EQ(copy.m_paramLastMessage.m_varDeclarationIDRef, "member");
    EXPECT_EQ(copy.m_paramFirstMessageBuffer.m_paramIDRef, "buffer");
    ASSERT_EQ(copy.m_solutions.size(), 1u);
    EXPECT_EQ(copy.m_solutions.front()->m_wizardType, CEddDeviceErrorSolution::kWizardTuning);
    EXPECT_EQ(copy.m_solutions.front()->m_enumEntryIDRefs, (std::list<std::string>{"E1", "E2"}));

    // Reset empties the copy alone; the source keeps its solution, which again shows that the two
    // own separate lists.
    copy.Reset();
    EXPECT_TRUE(copy.m_uniqueID.empty());
    EXPECT_FALSE(copy.m_paramLastMessage.IsPresent());
    EXPECT_TRUE(copy.m_solutions.empty());
    EXPECT_EQ(source.m_solutions.size(), 1u);
}

TEST(ParameterUnitsList, FindsAQuantityOfTheSecondSetByItsExactUniqueID)
{
    CParameterUnitsList list;
    // The two quantities sit in separate sets, so the search has to go on past the first set to
    // reach "Q-velocity".
    for (const char* id : {"Q-current", "Q-velocity"}) {
        auto units = std::make_unique<CParameterUnits>();
        auto quantity = std::make_unique<CParameterPhysicalQuantity>();
        quantity->m_uniqueID = id;
        units->m_quantities.push_back(std::move(quantity));
        list.m_units.push_back(std::move(units));
    }
    // The lookup hands out a pointer to the object the list owns, so the address itself is
    // compared. The caller must not delete it.
    const CParameterPhysicalQuantity* second = list.m_units.back()->m_quantities.front().get();
    EXPECT_EQ(list.FindPhysicalQuantity("Q-velocity"), second);
    // The three misses: an ID that differs only in case, an empty ID and an unknown one all give
    // null.
    EXPECT_EQ(list.FindPhysicalQuantity("q-VELOCITY"), nullptr);
    EXPECT_EQ(list.FindPhysicalQuantity(""), nullptr);
    EXPECT_EQ(list.FindPhysicalQuantity("Q-torque"), nullptr);
}

// Writes two lowercase digits for a byte and keeps a leading zero, so 0x05 becomes "05". Python's
// bytes.fromhex needs such pairs. The buffer has room for the two digits and the terminating zero.
std::string DeviceErrorsHexOf(const std::vector<uint8_t>& bytes)
{
    std::string text;
    char digits[3];
    for (const uint8_t byte : bytes) {
        std::snprintf(digits, sizeof(digits), "%02x", byte);
        text += digits;
    }
    return text;
}

TEST(ParameterCommError, ArchivesItsCodeAsFourLittleEndianBytesAfterTheUniqueID)
{
    CParameterCommError error;
    error.m_uniqueID = "CE-7";
    // The four bytes of this code differ, so a wrong byte order cannot go unnoticed. Stored
    // little-endian it is 01 00 04 05, and the archive starts 04 43 45 2d 37 01 00 04 05: the
    // length 4, "CE-7", the code. Python reads the code at offset 1 + 4 = 5, and its hex() drops
    // the leading zero, hence "0x5040001".
    error.m_errorCode = 0x05040001;
    error.m_labels.AddLabel("en", "SDO timeout", false);
    error.m_labels.AddDescription("en-TT", "Zeitueberschreitung", false);
    CArchive stored;
    // Serialize works in both directions, and the archive decides which: an empty one is written
    // to, while one built from bytes, as further down, is read from.
    error.Serialize(stored);
    const std::string hex = DeviceErrorsHexOf(stored.GetBytes());

    // One length byte, the four characters, then the code.
    EXPECT_EQ(test::PythonOutput("import struct; b = bytes.fromhex('" + hex +
                                 "'); print(b[1:1 + b[0]].decode(), hex(struct.unpack_from('<I', b, 1 + b[0])[0]))"),
              "CE-7 0x5040001");

    CArchive loading(stored.GetBytes());
    CParameterCommError loaded;
    loaded.Serialize(loading);
    EXPECT_EQ(loaded.m_uniqueID, "CE-7");
    EXPECT_EQ(loaded.m_errorCode, 0x05040001u);
    EXPECT_EQ(loaded.m_labels.FindLabel("en"), "SDO timeout");
    EXPECT_EQ(loaded.m_labels.FindDescription("en-TT"), "Zeitueberschreitung");
    // Nothing may be left over: reading has to consume just as many bytes as writing produced, or
    // whatever follows in an archive would be read from the wrong place.
    EXPECT_EQ(loading.GetRemaining(), 0u);
}

}  // namespace
}  // namespace arvo
