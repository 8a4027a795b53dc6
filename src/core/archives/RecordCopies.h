#pragma once

// Copies of a record just read into the write buffer of its archive, before a rewrite. Each copies
// only the members named here, text by value; every other member of the write buffer is kept.

// Chart of accounts: all 62 members; of the three text arrays, elements 1 to 30.
void CopyAccountRecordForWrite();
// Customer remittance schedule: members 1 to 7.
void CopyCustomerScheduleRecordForWrite();
// Supplier schedule: members 1 to 8.
void CopySupplierScheduleRecordForWrite();
// Fixed assets: all 33 members, every element of the plan arrays.
void CopyFixedAssetRecordForWrite();
