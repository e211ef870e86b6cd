/*
 * Converts inventory records to Product values and back, with the fields split by kind: texts and
 * location points are each driven by a list, and the type and the two switches are handled by
 * name. write and append share both the text list and writeIntegers, and differ in the code, which
 * append alone stores, and in how integers are put. The last sale is read but is in neither list,
 * so saving a product through this class leaves that field alone.
 */
#include "core/records/product.h"

#include "core/records/fields.h"
#include "core/util/amounts.h"
#include "core/records/textmembers.h"
#include "core/store/datafiles.h"
#include "core/store/filecommit.h"

namespace {

// The text fields the product editor writes, beside their members.
const TextMember<Product> kTextMembers[] = {
    { ProductField::Description, &Product::description },
    { ProductField::Cost, &Product::cost },
    { ProductField::Markup1, &Product::markup1 },
    { ProductField::Markup2, &Product::markup2 },
    { ProductField::Price1, &Product::price1 },
    { ProductField::Price2, &Product::price2 },
    { ProductField::MakerCode, &Product::makerCode },
    { ProductField::Stock, &Product::stock },
    { ProductField::MinimumStock, &Product::minimumStock },
    { ProductField::Expiry, &Product::expiry },
    { ProductField::Comment1, &Product::comment1 },
    { ProductField::Comment2, &Product::comment2 },
    { ProductField::Comment3, &Product::comment3 },
    { ProductField::Location, &Product::location },
    { ProductField::Category, &Product::category },
    { ProductField::Provider1, &Product::provider1 },
    { ProductField::Provider2, &Product::provider2 },
    { ProductField::Provider3, &Product::provider3 },
    { ProductField::Picture, &Product::picture },
};

// Ties the two integer fields of a point to the one Product member that holds both, so that read
// and writeIntegers can walk the same list.
struct PointMember
{
    FieldRef x;
    FieldRef y;
    LocationPoint Product::*member;
};

// A further point needs only a row here to be both read and written.
const PointMember kPointMembers[] = {
    { ProductField::Location1X, ProductField::Location1Y, &Product::location1 },
    { ProductField::Location2X, ProductField::Location2Y, &Product::location2 },
    { ProductField::Location3X, ProductField::Location3Y, &Product::location3 },
};

} // namespace

ProductTable::ProductTable(const std::string &folder)
    : TypedTable(FolderFile(folder, std::string(kInventarioFile)))
{
}

Product ProductTable::read(int32_t record) const
{
    Product product;
    product.code = code(record);
    ReadTexts(m_table, record, kTextMembers, product);
    product.type = m_table.integer(record, ProductField::Type);
    // Any number other than 0 reads as true, and writeIntegers passes a true switch on as 1.
    product.sellWithoutStock = m_table.integer(record, ProductField::SellWithoutStock) != 0;
    product.warnExpiry = m_table.integer(record, ProductField::WarnExpiry) != 0;
    for (const PointMember &point : kPointMembers)
        product.*point.member = { m_table.integer(record, point.x), m_table.integer(record, point.y) };
    // Read apart from the list of texts, because WriteTexts walks that list too and would then
    // overwrite the date with the one in the product given.
    product.lastSale = m_table.text(record, ProductField::LastSale);
    return product;
}

std::string ProductTable::code(int32_t record) const
{
    return m_table.text(record, ProductField::Code);
}

int32_t ProductTable::findCode(std::string_view code) const
{
    return m_table.find(ProductField::Code, code);
}

void ProductTable::write(int32_t record, const Product &product)
{
    WriteTexts(m_table, record, kTextMembers, product);
    // An existing record goes through keepInteger where append uses setInteger; the two are not
    // interchangeable, since a new record must hold its zeros as digits.
    writeIntegers(record, product, &DataTable::keepInteger);
}

// A new record holds its zeros as "0": its blanks were never a stored value.
int32_t ProductTable::append(const Product &product)
{
    const int32_t record = m_table.appendRecord();
    // Only append stores the code. write ignores product.code, so a changed code in the value does
    // not reach an existing record.
    m_table.setText(record, ProductField::Code, product.code);
    WriteTexts(m_table, record, kTextMembers, product);
    writeIntegers(record, product, &DataTable::setInteger);
    return record;
}

// Puts the type, the switches and the points through the DataTable method given as put, which lets
// write and append share one set of fields while treating zeros differently. An integer field
// added to Product has to be added here and in read.
void ProductTable::writeIntegers(int32_t record, const Product &product, IntegerWriter put)
{
    (m_table.*put)(record, ProductField::Type, product.type);
    (m_table.*put)(record, ProductField::SellWithoutStock, product.sellWithoutStock ? 1 : 0);
    (m_table.*put)(record, ProductField::WarnExpiry, product.warnExpiry ? 1 : 0);
    // Each pass puts one point as two fields, x and then y, so the three rows of the list give six
    // fields.
    for (const PointMember &point : kPointMembers) {
        (m_table.*put)(record, point.x, (product.*point.member).x);
        (m_table.*put)(record, point.y, (product.*point.member).y);
    }
}

bool ProductTable::isService(int32_t record) const
{
    // Looks at the one field only and leaves the decision to IsServiceType, so a caller that
    // already has the field's text gets the same answer.
    return IsServiceType(m_table.view(record, ProductField::Type));
}

bool ProductTable::IsServiceType(std::string_view typeText)
{
    int32_t type = 0;
    // Text that does not parse as an integer is not a service, and neither is any value but 1: "1"
    // gives true, "0" and "-1" give false.
    return TryParseInteger(typeText, type) && type == 1;
}
